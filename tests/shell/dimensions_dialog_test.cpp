/*
 * Drives the dimensions dialog through its widgets and checks its texts, its input rules and what
 * it stores. RunDimensionsDialog hands the dialog to a ScriptedHost, which shows it, runs the
 * test's script on it and keeps the message boxes it raises. The tests then look at the returned
 * result, the recorded messages and the PuzzleSettings passed in. One dialog serves two modes,
 * size in pixels and number of pieces, and both use the same two edits.
 */
#include "shell/dialogs.h"
#include "shell/dimensions_dialog.h"
#include "shell/strings.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

// A host that drives the real dialog: it shows it, runs the test's script against its widgets
// (typing and clicking as a user would), notes whether the dialog was still open afterwards,
// and records every message box instead of showing it.
class ScriptedHost final : public DialogHost {
public:
    using Script = std::function<void(QDialog&)>;

    explicit ScriptedHost(Script script) : script_(std::move(script)) {}

    QString RunFileDialog(const FileDialogRequest&) override { return {}; }

    // Answers at once, so a script that clicks OK on a bad entry goes on without a box to close.
    // The owner is kept so that a test can check which window the box belongs to.
    MessageAnswer RunMessageBox(QWidget* owner, const QString& text, const QString& caption, MessageButtons buttons,
                                MessageIcon) override
    {
        messages.push_back({text, caption, owner, buttons});
        return MessageAnswer::Ok;
    }

    // Shows the dialog without a modal loop, so the script runs straight through as plain calls.
    // The result is whatever the dialog set when it closed.
    int RunDialog(QDialog& dialog) override
    {
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        script_(dialog);
        // Has to be read before the reject below, which hides the dialog in any case.
        stayedOpen = dialog.isVisible();
        // A dialog the script left open is ended here, so its result is Rejected. Tests that
        // expect a refused OK therefore check stayedOpen as well, which tells this ending from a
        // real cancel.
        if (stayedOpen) dialog.reject();
        return dialog.result();
    }

    struct Message {
        QString text, caption;
        QWidget* owner;
        MessageButtons buttons;
    };
    std::vector<Message> messages;
    bool stayedOpen = false;

private:
    Script script_;
};

// Finds a widget at any depth by its object name. The names are the same in both languages, so one
// script serves all cases, and a missing widget is reported with its name.
template <typename T>
T* Child(QDialog& dialog, const char* name)
{
    T* child = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Replaces the edit's text by typing, as a user selecting all and typing over it.
void Type(QDialog& dialog, const char* edit, const QString& text)
{
    QLineEdit* line = Child<QLineEdit>(dialog, edit);
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    // The deletion is a step of its own because the new text may be empty: typing nothing would
    // leave the selected text in place.
    QTest::keyClick(line, Qt::Key_Delete);
    // Keys go in one at a time, so the edit's own input rules apply to them, as setText would not
    // ensure.
    QTest::keyClicks(line, text);
}

// Looks for the common button class, so it serves push buttons, check boxes and radio buttons
// alike.
void Click(QDialog& dialog, const char* button) { QTest::mouseClick(Child<QAbstractButton>(dialog, button), Qt::LeftButton); }

QStringList LabelTexts(QDialog& dialog)
{
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
    return texts;
}

// The picture's ratio is 4:3 and the view is wider than that, so a picture fitted to the view is
// limited by its height: 864 * 4 / 3 = 1152 wide.
constexpr DimensionsContext kContext{
    .pictureWidth = 800, .pictureHeight = 600, .aspect = 800.0f / 600.0f, .frameViewWidth = 1536, .frameViewHeight = 864};

// Gives a fresh value at each call, so a test can also use it as the untouched state to compare
// with. 640 x 480 has the picture's ratio of 4:3, so keeping the ratio does not alter it.
PuzzleSettings StartingSettings()
{
    PuzzleSettings settings;
    settings.width = 640;
    settings.height = 480;
    settings.columns = 12;
    settings.rows = 9;
    settings.keepRatio = true;
    settings.style = PieceStyle::Jigsaw;
    return settings;
}

TEST(DimensionsDialog, ShowsTheModesTextsInEitherLanguage)
{
    struct Case {
        DimensionsMode mode;
        int languageOffset;
        const char* title;
        const char* width;
        const char* unit;
        const char* cancel;
        const char* first;
        const char* second;
        std::vector<const char*> boxes;  // empty when hidden
        std::vector<const char*> styles;  // the piece styles, in pieces mode only
    };
    const Case cases[] = {
        {DimensionsMode::Size, kEnglishOffset, "Enter Puzzle Size in pixels", "Width", "pixels", "&Cancel", "640", "480",
         {"Adjust to image size", "Keep image width/height ratio", "Adjust size to screen"}, {}},
        {DimensionsMode::Pieces, kEnglishOffset, "Enter Number of Pieces", "Width", "pieces", "&Cancel", "12", "9", {},
         {"Pieces", "Classic, with knobs", "Plain rectangles"}},
        {DimensionsMode::Size, kSpanishOffset, "Definir el tamaño del puzzle en pixeles", "Anchura", "pixeles",
         "&Cancelar", "640", "480",
         {"Respetar tamaño imagen", "Mantener proporción anchura/altura ", "Ajustar tamaño a la pantalla"}, {}},
        {DimensionsMode::Pieces, kSpanishOffset, "Introduzca el número de piezas", "Anchura", "piezas", "&Cancelar",
         "12", "9", {}, {"Piezas", "Clásicas, con salientes", "Rectángulos lisos"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ScriptedHost host([&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.title));
            const QStringList labels = LabelTexts(dialog);
            EXPECT_TRUE(labels.contains(QString::fromUtf8(c.width))) << labels.join(u'|').toStdString();
            EXPECT_TRUE(labels.contains(LoadText(3, c.languageOffset)));
            // The unit stands once for each of the two edits.
            EXPECT_EQ(labels.count(QString::fromUtf8(c.unit)), 2);
            EXPECT_EQ(Child<QLineEdit>(dialog, "firstEdit")->text(), QString::fromLatin1(c.first));
            EXPECT_EQ(Child<QLineEdit>(dialog, "secondEdit")->text(), QString::fromLatin1(c.second));
            auto* ok = Child<QPushButton>(dialog, "okButton");
            EXPECT_EQ(ok->text(), QStringLiteral("&OK"));
            EXPECT_TRUE(ok->isDefault());
            EXPECT_EQ(Child<QPushButton>(dialog, "cancelButton")->text(), QString::fromUtf8(c.cancel));

            const char* names[] = {"adjustToImage", "keepRatio", "adjustToScreen"};
            const bool ticked[] = {false, true, false};  // as in StartingSettings
            for (int i = 0; i < 3; ++i) {
                auto* box = Child<QCheckBox>(dialog, names[i]);
                // In pieces mode the three boxes still exist and are only hidden, so they are
                // found in both modes and their visibility is compared.
                EXPECT_EQ(box->isVisible(), !c.boxes.empty()) << names[i];
                if (c.boxes.empty()) continue;
                EXPECT_EQ(box->text(), QString::fromUtf8(c.boxes[static_cast<std::size_t>(i)]));
                EXPECT_EQ(box->isChecked(), ticked[i]) << names[i];
            }
            // The style group differs from the boxes: in size mode it is not there at all, so it
            // is looked up directly and may be null.
            const auto* styles = dialog.findChild<QGroupBox*>();
            ASSERT_EQ(styles != nullptr, !c.styles.empty());
            // Returns from the script only; the case goes on after the dialog ends.
            if (c.styles.empty()) return;
            EXPECT_EQ(styles->title(), QString::fromUtf8(c.styles[0]));
            EXPECT_EQ(Child<QRadioButton>(dialog, "knobsButton")->text(), QString::fromUtf8(c.styles[1]));
            EXPECT_EQ(Child<QRadioButton>(dialog, "rectanglesButton")->text(), QString::fromUtf8(c.styles[2]));
        });
        PuzzleSettings settings = StartingSettings();
        RunDimensionsDialog(host, nullptr, c.mode, settings, kContext, c.languageOffset);
    }
}

// Each entry that is too long gets a message of its own, so 12345 with 67890 gives two. In pieces
// mode 1000 is already refused, while the next test stores 999.
TEST(DimensionsDialog, TooLongEntriesAreReportedAndKeepTheDialogOpen)
{
    struct Case {
        DimensionsMode mode;
        int languageOffset;
        const char* first;
        const char* second;
        int messages;
        const char* text;
        const char* caption;
    };
    const Case cases[] = {
        {DimensionsMode::Size, kEnglishOffset, "12345", "20", 1, "Input value greater than 9999", "Input error"},
        {DimensionsMode::Size, kEnglishOffset, "12345", "67890", 2, "Input value greater than 9999", "Input error"},
        {DimensionsMode::Pieces, kEnglishOffset, "1000", "3", 1, "Input value greater than 9999", "Input error"},
        {DimensionsMode::Size, kSpanishOffset, "7", "123456", 1, "Valor superior a 9999",
         "Error en la entrada de datos"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " / " << c.second);
        // Keeps the dialog's address for the owner check below. The dialog may be gone by then, so
        // the pointer is only compared and not followed.
        QDialog* shown = nullptr;
        ScriptedHost host([&](QDialog& dialog) {
            shown = &dialog;
            Type(dialog, "firstEdit", QString::fromLatin1(c.first));
            Type(dialog, "secondEdit", QString::fromLatin1(c.second));
            Click(dialog, "okButton");
            // The refused text stays as typed, so the player can correct it instead of starting
            // again.
            EXPECT_EQ(Child<QLineEdit>(dialog, "firstEdit")->text(), QString::fromLatin1(c.first));
            EXPECT_EQ(Child<QLineEdit>(dialog, "secondEdit")->text(), QString::fromLatin1(c.second));
        });
        PuzzleSettings settings = StartingSettings();
        EXPECT_EQ(RunDimensionsDialog(host, nullptr, c.mode, settings, kContext, c.languageOffset), QDialog::Rejected);
        EXPECT_TRUE(host.stayedOpen);
        ASSERT_EQ(host.messages.size(), static_cast<std::size_t>(c.messages));
        for (const ScriptedHost::Message& m : host.messages) {
            EXPECT_EQ(m.text, QString::fromUtf8(c.text));
            EXPECT_EQ(m.caption, QString::fromUtf8(c.caption));
            EXPECT_EQ(m.owner, shown);
            EXPECT_EQ(m.buttons, MessageButtons::Ok);
        }
    }
}

TEST(DimensionsDialog, OkAppliesTheTypedValues)
{
    // Five digits first: reported; then corrected, OK closes with the ratio applied.
    ScriptedHost host([](QDialog& dialog) {
        Type(dialog, "firstEdit", QStringLiteral("10000"));
        Type(dialog, "secondEdit", QStringLiteral("1000"));
        Click(dialog, "okButton");
        ASSERT_TRUE(dialog.isVisible());
        // Only the first edit is typed again; the second still holds the 1000 from the refused
        // try.
        Type(dialog, "firstEdit", QStringLiteral("1000"));
        Click(dialog, "okButton");
    });
    PuzzleSettings settings = StartingSettings();
    EXPECT_EQ(RunDimensionsDialog(host, nullptr, DimensionsMode::Size, settings, kContext, kEnglishOffset),
              QDialog::Accepted);
    EXPECT_FALSE(host.stayedOpen);
    // The one message is from the first OK; the second OK adds none.
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(settings.width, 1000);
    // The ratio is kept from the width: 1000 / (4 / 3) = 750, which replaces the typed 1000.
    EXPECT_EQ(settings.height, 750);

    // Ticking the screen box and pressing Enter in an edit: the default button applies it.
    ScriptedHost screen([](QDialog& dialog) {
        // The box is ticked from the run before, so this click unticks it.
        Click(dialog, "keepRatio");
        Click(dialog, "adjustToScreen");
        QTest::keyClick(Child<QLineEdit>(dialog, "secondEdit"), Qt::Key_Return);
    });
    EXPECT_EQ(RunDimensionsDialog(screen, nullptr, DimensionsMode::Size, settings, kContext, kEnglishOffset),
              QDialog::Accepted);
    EXPECT_FALSE(screen.stayedOpen);
    EXPECT_TRUE(settings.adjustToScreen);
    EXPECT_FALSE(settings.keepRatio);
    // The 4:3 picture in the view of 1536 x 864 is limited by the height: 864 * 4 / 3 = 1152.
    EXPECT_EQ(settings.width, 1152);
    EXPECT_EQ(settings.height, 864);

    // Pieces mode stores across and down and keeps the size at the picture's ratio.
    settings.width = 1000;
    // A square size, off the picture's ratio on purpose, so that the correction to 750 below can
    // be seen. The width of 1000 also leaves 999 pieces across their pixel each.
    settings.height = 1000;
    ScriptedHost pieces([](QDialog& dialog) {
        Type(dialog, "firstEdit", QStringLiteral("999"));
        Type(dialog, "secondEdit", QStringLiteral("4"));
        Click(dialog, "okButton");
    });
    EXPECT_EQ(RunDimensionsDialog(pieces, nullptr, DimensionsMode::Pieces, settings, kContext, kEnglishOffset),
              QDialog::Accepted);
    EXPECT_EQ(settings.columns, 999);
    EXPECT_EQ(settings.rows, 4);
    EXPECT_EQ(settings.width, 1000);
    EXPECT_EQ(settings.height, 750);
}

// Letters, signs, commas and spaces are dropped while typing, so 1a2-3 ,4 becomes 1234. Length is
// not limited in the edit; a number that is too long is reported only at OK.
TEST(DimensionsDialog, EditsTakeDigitsOnlyButAnyNumberOfThem)
{
    ScriptedHost host([](QDialog& dialog) {
        Type(dialog, "firstEdit", QStringLiteral("1a2-3 ,4"));
        EXPECT_EQ(Child<QLineEdit>(dialog, "firstEdit")->text(), QStringLiteral("1234"));
        Type(dialog, "secondEdit", QStringLiteral("1234567"));
        EXPECT_EQ(Child<QLineEdit>(dialog, "secondEdit")->text(), QStringLiteral("1234567"));
    });
    PuzzleSettings settings = StartingSettings();
    RunDimensionsDialog(host, nullptr, DimensionsMode::Size, settings, kContext, kEnglishOffset);
}

TEST(DimensionsDialog, CancelAndTheCloseBoxChangeNothing)
{
    // Three ways to leave without OK, all of which must give the same outcome.
    const std::pair<const char*, std::function<void(QDialog&)>> endings[] = {
        {"cancel button", [](QDialog& dialog) { Click(dialog, "cancelButton"); }},
        {"close box", [](QDialog& dialog) { dialog.close(); }},
        {"escape", [](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }},
    };
    for (const auto& [name, end] : endings) {
        for (const DimensionsMode mode : {DimensionsMode::Size, DimensionsMode::Pieces}) {
            SCOPED_TRACE(testing::Message() << name << " in mode " << static_cast<int>(mode));
            ScriptedHost host([&end](QDialog& dialog) {
                Type(dialog, "firstEdit", QStringLiteral("99"));
                Type(dialog, "secondEdit", QStringLiteral("77"));
                Click(dialog, "keepRatio");
                Click(dialog, "adjustToImage");
                // The button exists in pieces mode only. It is looked up directly here because
                // Child would report its absence as a failure.
                if (dialog.findChild<QRadioButton*>(QStringLiteral("rectanglesButton")) != nullptr)
                    Click(dialog, "rectanglesButton");
                end(dialog);
            });
            PuzzleSettings settings = StartingSettings();
            EXPECT_EQ(RunDimensionsDialog(host, nullptr, mode, settings, kContext, kEnglishOffset), QDialog::Rejected);
            // The ending itself must have closed the dialog. Without this check the host's own
            // reject would give the same result.
            EXPECT_FALSE(host.stayedOpen);
            EXPECT_TRUE(host.messages.empty());
            const PuzzleSettings before = StartingSettings();
            EXPECT_EQ(settings.width, before.width);
            EXPECT_EQ(settings.height, before.height);
            EXPECT_EQ(settings.columns, before.columns);
            EXPECT_EQ(settings.rows, before.rows);
            EXPECT_EQ(settings.keepRatio, before.keepRatio);
            EXPECT_EQ(settings.adjustToImage, before.adjustToImage);
            EXPECT_EQ(settings.style, before.style);
        }
    }
}

// Both directions are checked against the size of 640 x 480: 641 pieces across or 481 down leave
// less than a pixel each. An empty edit is refused like a zero.
TEST(DimensionsDialog, LessThanAPixelForEachPieceIsRefusedWithItsMessage)
{
    struct Case {
        DimensionsMode mode;
        int languageOffset;
        const char* first;
        const char* second;
        const char* text;
    };
    const Case cases[] = {
        {DimensionsMode::Size, kEnglishOffset, "0", "0", "The puzzle needs at least one pixel for each piece"},
        {DimensionsMode::Size, kEnglishOffset, "", "480", "The puzzle needs at least one pixel for each piece"},
        {DimensionsMode::Pieces, kEnglishOffset, "641", "9", "The puzzle needs at least one pixel for each piece"},
        {DimensionsMode::Pieces, kSpanishOffset, "12", "481", "El puzzle necesita al menos un píxel para cada pieza"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " / " << c.second);
        ScriptedHost host([&](QDialog& dialog) {
            Type(dialog, "firstEdit", QString::fromLatin1(c.first));
            Type(dialog, "secondEdit", QString::fromLatin1(c.second));
            Click(dialog, "okButton");
        });
        PuzzleSettings settings = StartingSettings();
        // With the ratio off, the typed width and height are judged as they stand; otherwise the
        // height would follow from the width.
        settings.keepRatio = false;
        EXPECT_EQ(RunDimensionsDialog(host, nullptr, c.mode, settings, kContext, c.languageOffset), QDialog::Rejected);
        EXPECT_TRUE(host.stayedOpen);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(host.messages[0].caption, LoadText(12, c.languageOffset));
        // Nothing is stored: Make still makes the puzzle chosen before.
        EXPECT_EQ(settings.width, 640);
        EXPECT_EQ(settings.columns, 12);
    }
}

// The scale is the smaller of the two that fit. For 4000 x 3000 they are 0.384 and 0.288, which
// gives 1152 x 864; for 6000 x 1000 they are 0.256 and 0.864, which gives 1536 x 256.
TEST(DimensionsDialog, BeforeAnySizeIsChosenThePicturesOwnIsOfferedFittedToTheView)
{
    struct Case {
        int pictureWidth, pictureHeight;
        const char* width;
        const char* height;
    };
    // The view is 1536 x 864: a small picture keeps its size, a large one shrinks at its ratio.
    for (const Case c : {Case{800, 600, "800", "600"}, Case{4000, 3000, "1152", "864"}, Case{6000, 1000, "1536", "256"}}) {
        SCOPED_TRACE(c.width);
        DimensionsContext context = kContext;
        context.pictureWidth = c.pictureWidth;
        context.pictureHeight = c.pictureHeight;
        // The aspect has to change with the picture, since the one in kContext belongs to 800 x
        // 600.
        context.aspect = static_cast<float>(c.pictureWidth) / static_cast<float>(c.pictureHeight);
        QString shownWidth, shownHeight;
        ScriptedHost host([&](QDialog& dialog) {
            shownWidth = Child<QLineEdit>(dialog, "firstEdit")->text();
            shownHeight = Child<QLineEdit>(dialog, "secondEdit")->text();
            Click(dialog, "okButton");
        });
        PuzzleSettings settings;  // nothing chosen yet
        EXPECT_EQ(RunDimensionsDialog(host, nullptr, DimensionsMode::Size, settings, context, kEnglishOffset),
                  QDialog::Accepted);
        EXPECT_EQ(shownWidth, QString::fromLatin1(c.width));
        EXPECT_EQ(shownHeight, QString::fromLatin1(c.height));
        // OK without typing stores the offered width, so the offer is a usable choice and not only
        // a display.
        EXPECT_EQ(settings.width, shownWidth.toInt());
    }
}

}  // namespace
