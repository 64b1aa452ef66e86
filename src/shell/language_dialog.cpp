#include "shell/language_dialog.h"

#include "shell/dialogs.h"
#include "shell/help.h"
#include "shell/settings_store.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

struct LanguageTexts {
    const char16_t* title;
    const char16_t* suppress;
    int suppressHelpTopic;
};

// Row 0 English, row 1 Spanish. An index outside them shows the English row.
constexpr LanguageTexts kTexts[] = {
    {u"Select your language", u"Do not show this message again", kHelpSuppressBoxEnglish},
    {u"Seleccione su idioma", u"Suprimir este mensaje en el futuro", kHelpSuppressBoxSpanish},
};

}  // namespace

LanguageDialog::LanguageDialog(int& languageIndex, int& suppressLanguageDialog, SettingsStore& store,
                               QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint),
      languageIndex_(languageIndex),
      suppressLanguageDialog_(suppressLanguageDialog),
      store_(store)
{
    englishButton_ = new QRadioButton(QStringLiteral("English"), this);
    englishButton_->setObjectName(QStringLiteral("englishButton"));
    spanishButton_ = new QRadioButton(QStringLiteral("Español"), this);
    spanishButton_->setObjectName(QStringLiteral("spanishButton"));
    suppressBox_ = new QCheckBox(this);
    suppressBox_->setObjectName(QStringLiteral("suppressBox"));
    okButton_ = new QPushButton(QStringLiteral("&OK"), this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setDefault(true);

    // Controls keep their natural width, so a click lands on a button and not beside it.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(englishButton_, 0, Qt::AlignLeft);
    layout->addWidget(spanishButton_, 0, Qt::AlignLeft);
    layout->addSpacing(24);
    layout->addWidget(suppressBox_, 0, Qt::AlignLeft);
    layout->addSpacing(8);
    layout->addWidget(okButton_, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    if (languageIndex_ == 0) englishButton_->setChecked(true);
    if (languageIndex_ == 1) spanishButton_->setChecked(true);
    ShowTexts();

    // Connected after the preselection, so only the player's choice (click or arrow key)
    // changes the language.
    connect(englishButton_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) ChooseLanguage(0);
    });
    connect(spanishButton_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) ChooseLanguage(1);
    });
    connect(okButton_, &QPushButton::clicked, this, &LanguageDialog::Confirm);
}

void LanguageDialog::ChooseLanguage(int index)
{
    languageIndex_ = index;
    ShowTexts();
}

void LanguageDialog::ShowTexts()
{
    const LanguageTexts& texts = kTexts[languageIndex_ == 1 ? 1 : 0];
    setWindowTitle(QString::fromUtf16(texts.title));
    suppressBox_->setText(QString::fromUtf16(texts.suppress));
    // The pop-up help of each control is in the language being chosen.
    englishButton_->setWhatsThis(HelpPopupText(kHelpEnglishButton, languageIndex_));
    spanishButton_->setWhatsThis(HelpPopupText(kHelpSpanishButton, languageIndex_));
    suppressBox_->setWhatsThis(HelpPopupText(texts.suppressHelpTopic, languageIndex_));
}

void LanguageDialog::Confirm()
{
    suppressLanguageDialog_ = suppressBox_->isChecked() ? 1 : 0;
    // A store that cannot be written is ignored: the choice still holds for this run.
    store_.WriteNumber(SettingsKey::Options, kTextLanguageValue, languageIndex_);
    store_.WriteNumber(SettingsKey::Options, kSuppressLanguageDialogValue, suppressLanguageDialog_);
    accept();
}

void RunLanguageDialog(DialogHost& host, QWidget* parent, int& languageIndex, int& suppressLanguageDialog,
                       SettingsStore& store)
{
    LanguageDialog dialog(languageIndex, suppressLanguageDialog, store, parent);
    host.RunDialog(dialog);
}
