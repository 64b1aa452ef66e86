/*
 * Drives the language dialog with real clicks and keys and checks what it shows, changes and
 * stores. Each test hands a script to Run, which passes it to RunLanguageDialog by way of a host
 * that shows the dialog, runs the script on it and returns the dialog's result. The language and
 * check box values live in the fixture and are changed by the dialog, the language even while it
 * is open. Stored values are read back from a settings file in a temporary folder. Each script
 * must end the dialog itself.
 */
#include "shell/language_dialog.h"

#include "shell/dialogs.h"
#include "shell/help.h"
#include "shell/settings_store.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

// Shows the program's own dialog, lets the script drive its widgets, and reports how the
// dialog ended. Anything else is unexpected here.
class ScriptedHost final : public DialogHost {
public:
    explicit ScriptedHost(std::function<void(QDialog&)> script) : script_(std::move(script)) {}
    QString RunFileDialog(const FileDialogRequest&) override
    {
        // ADD_FAILURE marks the test as failed but goes on, so an answer must still be returned to
        // the caller.
        ADD_FAILURE() << "no file dialog is expected";
        return {};
    }
    MessageAnswer RunMessageBox(QWidget*, const QString&, const QString&, MessageButtons, MessageIcon) override
    {
        ADD_FAILURE() << "no message is expected";
        return MessageAnswer::Ok;
    }
    int RunDialog(QDialog& dialog) override
    {
        // Accepted is 1 and Rejected is 0, so -1 can't be mistaken for either: it remains if
        // nothing ended the dialog. The dialog is shown without exec(), which would block here
        // before the script could run.
        dialog.setResult(-1);
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        script_(dialog);
        EXPECT_FALSE(dialog.isVisible()) << "the script left the dialog open";
        // Keeps a dialog the script forgot to close from staying on screen during later tests; the
        // failure is already recorded above.
        dialog.hide();
        return dialog.result();
    }

private:
    std::function<void(QDialog&)> script_;
};

// Finds a control by object name and type. A wrong name or type throws, which fails the test
// without using a null pointer.
template <typename T>
T& Control(QDialog& dialog, const char* name)
{
    T* control = dialog.findChild<T*>(name);
    if (control == nullptr) throw std::runtime_error(std::string("no control ") + name);
    return *control;
}

struct Shown {
    QString title;
    QString suppressText;
    // The pop-up help of the two radio buttons and the check box.
    QString englishHelp;
    QString spanishHelp;
    QString suppressHelp;
};

Shown ShownTexts(QDialog& dialog)
{
    auto& box = Control<QCheckBox>(dialog, "suppressBox");
    return {dialog.windowTitle(), box.text(), Control<QRadioButton>(dialog, "englishButton").whatsThis(),
            Control<QRadioButton>(dialog, "spanishButton").whatsThis(), box.whatsThis()};
}

// Functions, not constants: the help texts need the application.
Shown English()
{
    return {"Select your language", "Do not show this message again", HelpPopupText(kHelpEnglishButton, 0),
            HelpPopupText(kHelpSpanishButton, 0), HelpPopupText(kHelpSuppressBoxEnglish, 0)};
}

// The radio buttons keep their topics and change only the language of the text, while the check
// box has a separate topic for each language.
Shown Spanish()
{
    return {"Seleccione su idioma", "Suprimir este mensaje en el futuro", HelpPopupText(kHelpEnglishButton, 1),
            HelpPopupText(kHelpSpanishButton, 1), HelpPopupText(kHelpSuppressBoxSpanish, 1)};
}

void ExpectShown(QDialog& dialog, const Shown& expected)
{
    const Shown shown = ShownTexts(dialog);
    EXPECT_EQ(shown.title, expected.title);
    EXPECT_EQ(shown.suppressText, expected.suppressText);
    // Two empty texts would compare as equal, so this makes sure there is a help text to compare
    // at all.
    EXPECT_FALSE(shown.suppressHelp.isEmpty());
    EXPECT_EQ(shown.englishHelp, expected.englishHelp);
    EXPECT_EQ(shown.spanishHelp, expected.spanishHelp);
    EXPECT_EQ(shown.suppressHelp, expected.suppressHelp);
}

class LanguageDialogTest : public testing::Test {
protected:
    // Returns the dialog's result as it stood when the script ended. It is taken inside the script
    // because the dialog may no longer exist once RunLanguageDialog returns; -2 means that the
    // script didn't run.
    int Run(const std::function<void(QDialog&)>& script)
    {
        int result = -2;
        ScriptedHost host([&](QDialog& dialog) {
            script(dialog);
            result = dialog.result();
        });
        RunLanguageDialog(host, nullptr, languageIndex_, suppress_, store_);
        return result;
    }
    // What the next start of the program would read.
    QVariant Stored(const char* name) const
    {
        // Opens the file through a separate QSettings object. A key that was not stored gives an
        // invalid variant, which the closing test relies on.
        return QSettings(file_, QSettings::IniFormat).value(QStringLiteral("Options/") + name);
    }

    QTemporaryDir dir_;
    // The order of these members matters: the file path needs the folder, the settings need the
    // path and the store needs the settings. Members are initialised in the order they are
    // declared.
    QString file_ = dir_.filePath("store.ini");
    QSettings settings_{file_, QSettings::IniFormat};
    SettingsStore store_{settings_};
    int languageIndex_ = 0;
    int suppress_ = 0;
};

TEST_F(LanguageDialogTest, OpensInTheCurrentLanguage)
{
    struct Case {
        int languageIndex;
        bool english;
        bool spanish;
        Shown texts;
    };
    // For the unknown language 7 neither button is checked and the texts are English.
    const Case cases[] = {
        {0, true, false, English()},
        {1, false, true, Spanish()},
        {7, false, false, English()},  // a stored language the program does not know
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.languageIndex);
        languageIndex_ = c.languageIndex;
        Run([&](QDialog& dialog) {
            EXPECT_EQ(Control<QRadioButton>(dialog, "englishButton").isChecked(), c.english);
            EXPECT_EQ(Control<QRadioButton>(dialog, "spanishButton").isChecked(), c.spanish);
            EXPECT_FALSE(Control<QCheckBox>(dialog, "suppressBox").isChecked());
            ExpectShown(dialog, c.texts);
            dialog.close();
        });
        // Opening and closing must leave the index alone, so even 7 stays 7 and is not corrected
        // to 0.
        EXPECT_EQ(languageIndex_, c.languageIndex);
    }
}

TEST_F(LanguageDialogTest, ControlsCarryTheirTextsAndHelpTopics)
{
    Run([](QDialog& dialog) {
        EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
        auto& english = Control<QRadioButton>(dialog, "englishButton");
        auto& spanish = Control<QRadioButton>(dialog, "spanishButton");
        auto& ok = Control<QPushButton>(dialog, "okButton");
        EXPECT_EQ(english.text(), "English");
        EXPECT_EQ(spanish.text(), QString::fromUtf8("Español"));
        EXPECT_EQ(ok.text(), "&OK");
        EXPECT_TRUE(ok.isDefault());
        EXPECT_EQ(english.whatsThis(), HelpPopupText(kHelpEnglishButton, 0));
        EXPECT_EQ(spanish.whatsThis(), HelpPopupText(kHelpSpanishButton, 0));
        EXPECT_EQ(ok.whatsThis(), "");
        dialog.close();
    });
}

TEST_F(LanguageDialogTest, ClickedLanguageTakesEffectAtOnce)
{
    Run([&](QDialog& dialog) {
        QTest::mouseClick(&Control<QRadioButton>(dialog, "spanishButton"), Qt::LeftButton);
        // Checked while the dialog is still open: a click changes the program's language right
        // away, without waiting for OK.
        EXPECT_EQ(languageIndex_, 1);
        ExpectShown(dialog, Spanish());
        QTest::mouseClick(&Control<QRadioButton>(dialog, "englishButton"), Qt::LeftButton);
        EXPECT_EQ(languageIndex_, 0);
        ExpectShown(dialog, English());
        // The Down key moves the choice to the next radio button, so a language chosen from the
        // keyboard must take effect just as a click does.
        QTest::keyClick(&Control<QRadioButton>(dialog, "englishButton"), Qt::Key_Down);
        EXPECT_EQ(languageIndex_, 1);
        ExpectShown(dialog, Spanish());
        dialog.close();
    });
}

TEST_F(LanguageDialogTest, OkStoresTheLanguageAndTheCheckBox)
{
    struct Case {
        const char* what;
        bool clickSpanish;
        bool tick;
        bool byReturnKey;
        int languageIndex;
        int suppress;
    };
    const Case cases[] = {
        {"Spanish, shown again", true, false, false, 1, 0},
        {"English, not shown again", false, true, false, 0, 1},
        {"Spanish, not shown again, by the Return key", true, true, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        languageIndex_ = 0;
        suppress_ = 0;
        // Empties the store between rows; otherwise a value left by an earlier row could satisfy
        // the checks when nothing was written.
        settings_.clear();
        const int result = Run([&](QDialog& dialog) {
            if (c.clickSpanish) QTest::mouseClick(&Control<QRadioButton>(dialog, "spanishButton"), Qt::LeftButton);
            if (c.tick) QTest::mouseClick(&Control<QCheckBox>(dialog, "suppressBox"), Qt::LeftButton);
            if (c.byReturnKey)
                QTest::keyClick(&dialog, Qt::Key_Return);
            else
                QTest::mouseClick(&Control<QPushButton>(dialog, "okButton"), Qt::LeftButton);
        });
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(languageIndex_, c.languageIndex);
        EXPECT_EQ(suppress_, c.suppress);
        // Compared as text, the form in which an INI file keeps its values.
        EXPECT_EQ(Stored("TextLanguage").toString(), QString::number(c.languageIndex));
        EXPECT_EQ(Stored("SupLangDlg").toString(), QString::number(c.suppress));
    }
}

TEST_F(LanguageDialogTest, ClosingStoresNothingButKeepsTheClickedLanguage)
{
    suppress_ = 0;
    const int result = Run([](QDialog& dialog) {
        QTest::mouseClick(&Control<QRadioButton>(dialog, "spanishButton"), Qt::LeftButton);
        QTest::mouseClick(&Control<QCheckBox>(dialog, "suppressBox"), Qt::LeftButton);
        dialog.close();  // what the title bar's close button does
    });
    EXPECT_EQ(result, QDialog::Rejected);
    // The two controls differ: the clicked language stays in force for this run, while the tick is
    // dropped, as it counts only with OK. Neither key reaches the store.
    EXPECT_EQ(languageIndex_, 1);
    EXPECT_EQ(suppress_, 0);
    EXPECT_FALSE(Stored("TextLanguage").isValid());
    EXPECT_FALSE(Stored("SupLangDlg").isValid());
}

}  // namespace
