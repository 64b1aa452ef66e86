#pragma once

#include "model/dimensions.h"
#include "model/puzzle_settings.h"

#include <QDialog>

class DialogHost;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The puzzle-size dialog (PUZZLEINPUT): in size mode the puzzle's width and height in pixels
// with the three sizing check boxes, in pieces mode the pieces across and down. OK applies
// the input to the settings by ApplyDimensions; too long an entry is reported and keeps the
// dialog open with the edits as typed. Cancel and the close box change nothing. In pieces mode
// the player also chooses the style of the pieces, which an accepted OK writes too.
//
// The controls carry object names for callers and tests: "firstEdit", "secondEdit",
// "adjustToImage", "keepRatio", "adjustToScreen", "knobsButton", "rectanglesButton",
// "okButton", "cancelButton".
class DimensionsDialog : public QDialog {
    Q_OBJECT

public:
    // The dialog writes `settings` on an accepted or too long OK; both it and the host must
    // outlive the dialog.
    DimensionsDialog(DialogHost& host, QWidget* parent, DimensionsMode mode, PuzzleSettings& settings,
                     const DimensionsContext& context, int languageOffset);

private:
    void createControls();
    [[nodiscard]] QWidget* createStyleChoice();
    void fillFromSettings();
    void confirm();

    DialogHost& host_;
    DimensionsMode mode_;
    PuzzleSettings& settings_;
    DimensionsContext context_;
    int languageOffset_;

    QLineEdit* firstEdit_ = nullptr;
    QLineEdit* secondEdit_ = nullptr;
    QCheckBox* adjustToImage_ = nullptr;
    QCheckBox* keepRatio_ = nullptr;
    QCheckBox* adjustToScreen_ = nullptr;
    QRadioButton* knobsButton_ = nullptr;
    QRadioButton* rectanglesButton_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

// Builds the dialog over `parent` and runs it modally through the host; returns the dialog's
// result (QDialog::Accepted after OK, QDialog::Rejected otherwise), which callers may ignore.
int RunDimensionsDialog(DialogHost& host, QWidget* parent, DimensionsMode mode, PuzzleSettings& settings,
                        const DimensionsContext& context, int languageOffset);
