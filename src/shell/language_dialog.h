#pragma once

#include <QDialog>

class DialogHost;
class QCheckBox;
class QPushButton;
class QRadioButton;
class QWidget;
class SettingsStore;

// The language choice shown at start-up until the player ticks "do not show again". It works
// on the caller's fields: a click on a language sets `languageIndex` at once, OK also sets
// `suppressLanguageDialog` and stores both; closing from the title bar stores nothing.
// Its texts are its own, in the language being chosen, not from the string table.
class LanguageDialog : public QDialog {
    Q_OBJECT

public:
    LanguageDialog(int& languageIndex, int& suppressLanguageDialog, SettingsStore& store,
                   QWidget* parent = nullptr);

private:
    void ChooseLanguage(int index);
    void ShowTexts();
    void Confirm();

    int& languageIndex_;
    int& suppressLanguageDialog_;
    SettingsStore& store_;
    QRadioButton* englishButton_ = nullptr;
    QRadioButton* spanishButton_ = nullptr;
    QCheckBox* suppressBox_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

// Runs the language dialog modally through the host.
void RunLanguageDialog(DialogHost& host, QWidget* parent, int& languageIndex, int& suppressLanguageDialog,
                       SettingsStore& store);
