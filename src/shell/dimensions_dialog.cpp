/*
 * Asks for two numbers, either the puzzle's size in pixels or its columns and rows, in one dialog
 * whose mode picks the texts and the extra controls. The constructor builds the widgets and then
 * fills them from settings_. OK leads to confirm, which hands the raw entries to ApplyDimensions
 * and closes the dialog only when they are accepted. After a refusal it shows a message and leaves
 * the entries for the player to correct. RunDimensionsDialog wraps this in one call through the
 * dialog host.
 */
#include "shell/dimensions_dialog.h"

#include "shell/dialogs.h"
#include "shell/strings.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Text ids of the dialog's texts.
constexpr int kSizeTitle = 1;
// The width and height labels serve both modes; in the pieces mode they stand beside the columns
// and the rows.
constexpr int kWidthLabel = 2;
constexpr int kHeightLabel = 3;
constexpr int kPiecesTitle = 6;
constexpr int kPixelsUnit = 7;
constexpr int kPiecesUnit = 8;
constexpr int kAdjustToImageText = 9;
constexpr int kKeepRatioText = 52;
constexpr int kAdjustToScreenText = 59;
constexpr int kCancelText = 1016;
constexpr int kTooLongText = 11;
constexpr int kInputErrorCaption = 12;
constexpr int kTooSmallText = 80;
constexpr int kStyleTitle = 90;
constexpr int kKnobsText = 91;
constexpr int kRectanglesText = 92;

// Digits only, of any length: an overlong entry is the OK rule's to report.
QLineEdit* MakeNumberEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // The pattern also lets an empty entry through, so confirm can pass on an empty text. The edit
    // is the validator's parent and deletes it.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    // Makes room for six digits and a margin of 12 pixels. It sets a least width and does not
    // limit what can be typed.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    return edit;
}

}  // namespace

DimensionsDialog::DimensionsDialog(DialogHost& host, QWidget* parent, DimensionsMode mode, PuzzleSettings& settings,
                                   const DimensionsContext& context, int languageOffset)
    : QDialog(parent), host_(host), mode_(mode), settings_(settings), context_(context),
      languageOffset_(languageOffset)
{
    setObjectName(QStringLiteral("PUZZLEINPUT"));
    // A caption with a close box and nothing else.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The controls must exist before they are filled, because fillFromSettings writes straight
    // into them.
    createControls();
    fillFromSettings();
}

void DimensionsDialog::createControls()
{
    const bool size = mode_ == DimensionsMode::Size;
    setWindowTitle(LoadText(size ? kSizeTitle : kPiecesTitle, languageOffset_));
    const QString unit = LoadText(size ? kPixelsUnit : kPiecesUnit, languageOffset_);

    firstEdit_ = MakeNumberEdit(this, "firstEdit");
    secondEdit_ = MakeNumberEdit(this, "secondEdit");
    auto* values = new QGridLayout;
    values->addWidget(new QLabel(LoadText(kWidthLabel, languageOffset_), this), 0, 0);
    values->addWidget(firstEdit_, 0, 1);
    values->addWidget(new QLabel(unit, this), 0, 2);
    values->addWidget(new QLabel(LoadText(kHeightLabel, languageOffset_), this), 1, 0);
    values->addWidget(secondEdit_, 1, 1);
    values->addWidget(new QLabel(unit, this), 1, 2);
    // Column 3 holds no widget; it takes up the spare width so that label, edit and unit stay
    // close together.
    values->setColumnStretch(3, 1);

    auto makeCheckBox = [this](int textId, const char* name) {
        auto* box = new QCheckBox(LoadText(textId, languageOffset_), this);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    adjustToImage_ = makeCheckBox(kAdjustToImageText, "adjustToImage");
    keepRatio_ = makeCheckBox(kKeepRatioText, "keepRatio");
    adjustToScreen_ = makeCheckBox(kAdjustToScreenText, "adjustToScreen");
    auto* left = new QVBoxLayout;
    left->addLayout(values);
    // The three boxes are made in both modes and merely hidden outside the size mode, because
    // confirm reads them whatever the mode. Hidden widgets take no room in the layout.
    for (QCheckBox* box : {adjustToImage_, keepRatio_, adjustToScreen_}) {
        box->setVisible(size);
        left->addWidget(box);
    }
    // The style buttons exist only in the pieces mode, and confirm tests rectanglesButton_ for
    // null to tell.
    if (!size) left->addWidget(createStyleChoice());
    left->addStretch(1);

    okButton_ = new QPushButton(QStringLiteral("&OK"), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    // Lets Enter confirm the dialog from an edit.
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(LoadText(kCancelText, languageOffset_), this);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    buttons->addStretch(1);

    // Being built on the dialog, this layout becomes the dialog's own, and the nested ones added
    // to it pass into its ownership.
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    // Holds the dialog at its layout's preferred size, so the player cannot resize it and longer
    // translated texts still fit.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Connected to confirm instead of accept, so that refused input can keep the dialog open.
    connect(okButton_, &QPushButton::clicked, this, &DimensionsDialog::confirm);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

// Both radio buttons have the group box as parent, which makes them exclude each other without a
// button group.
QWidget* DimensionsDialog::createStyleChoice()
{
    auto* box = new QGroupBox(LoadText(kStyleTitle, languageOffset_), this);
    knobsButton_ = new QRadioButton(LoadText(kKnobsText, languageOffset_), box);
    knobsButton_->setObjectName(QStringLiteral("knobsButton"));
    rectanglesButton_ = new QRadioButton(LoadText(kRectanglesText, languageOffset_), box);
    rectanglesButton_->setObjectName(QStringLiteral("rectanglesButton"));
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(knobsButton_);
    layout->addWidget(rectanglesButton_);
    return box;
}

void DimensionsDialog::fillFromSettings()
{
    if (mode_ == DimensionsMode::Size) {
        // Before any size is chosen the picture's own is offered, fitted to the frame's view.
        const bool chosen = settings_.width != 0 || settings_.height != 0 || context_.pictureWidth <= 0 ||
                            context_.pictureHeight <= 0;
        // One nonzero value is enough to count as chosen: a stored 640 by 0 is shown as it is.
        // With 0 by 0 and a picture of 800 by 600, StartingSize supplies the numbers; without a
        // usable picture size the stored zeros are shown.
        const auto [width, height] = chosen ? std::pair{settings_.width, settings_.height} : StartingSize(context_);
        firstEdit_->setText(QString::number(width));
        secondEdit_->setText(QString::number(height));
        adjustToImage_->setChecked(settings_.adjustToImage);
        keepRatio_->setChecked(settings_.keepRatio);
        adjustToScreen_->setChecked(settings_.adjustToScreen);
    } else {
        // The first edit stands for columns and the second for rows, in the same order as width
        // and height.
        firstEdit_->setText(QString::number(settings_.columns));
        secondEdit_->setText(QString::number(settings_.rows));
        (settings_.style == PieceStyle::Rectangles ? rectanglesButton_ : knobsButton_)->setChecked(true);
    }
}

void DimensionsDialog::confirm()
{
    // The entries are passed as text, not as numbers, so that an overlong one can still be
    // recognised and reported.
    const DimensionsInput input{
        .first = firstEdit_->text(),
        .second = secondEdit_->text(),
        .adjustToImage = adjustToImage_->isChecked(),
        .keepRatio = keepRatio_->isChecked(),
        .adjustToScreen = adjustToScreen_->isChecked(),
    };
    switch (ApplyDimensions(mode_, input, context_, settings_)) {
    case DimensionsOutcome::Accepted:
        // The style is no part of DimensionsInput, so it is stored here, and only once the two
        // numbers are accepted. In the size mode there are no style buttons and the style stays as
        // it was.
        if (rectanglesButton_ != nullptr)
            settings_.style = rectanglesButton_->isChecked() ? PieceStyle::Rectangles : PieceStyle::Jigsaw;
        accept();
        return;
    case DimensionsOutcome::TooSmall:
        ShowMessage(host_, this, languageOffset_, kTooSmallText, kInputErrorCaption);
        return;
    // Leaves the switch for the loop below, which finds out which of the two edits to report.
    // Since accept is not called, the dialog stays open.
    case DimensionsOutcome::TooLong: break;
    }
    // One message for each edit that is too long, as each edit is checked in turn.
    for (const QString& text : {input.first, input.second})
        if (IsTooLong(mode_, text)) ShowMessage(host_, this, languageOffset_, kTooLongText, kInputErrorCaption);
}

int RunDimensionsDialog(DialogHost& host, QWidget* parent, DimensionsMode mode, PuzzleSettings& settings,
                        const DimensionsContext& context, int languageOffset)
{
    // The dialog lives on the stack, so the host must be done with it when RunDialog returns. The
    // result is Accepted after a successful confirm and Rejected after Cancel.
    DimensionsDialog dialog(host, parent, mode, settings, context, languageOffset);
    return host.RunDialog(dialog);
}
