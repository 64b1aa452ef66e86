/*
 * Drives the whole main window through AppFixture and checks what a user would meet: menus,
 * toolbar, dialogs, messages, stored settings and the painted board. Tests prepare the answers
 * first (dialogs.paths for file dialogs, AnswerDimensions for the size dialog, onDialog for
 * whatever dialog comes up), then trigger an action or click a button, then read f.window, f.game
 * and f.settings. A restart is played by resetting f.window and calling Start again on the same
 * fixture, so stored settings carry over; where memory must not help, f.game is replaced as well.
 * Settings are synced before stored values are read.
 */
#include "app_fixture.h"

#include "app/progress_watch.h"
#include "app/status_line.h"
#include "app/version.h"
#include "shell/tooltip.h"
#include "support/picture_bytes.h"
#include "support/qt_wait.h"

#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(MainWindow, FirstStartWithAnEmptyStore)
{
    AppFixture f;
    f.Start();
    EXPECT_TRUE(QFileInfo(f.dir.filePath(QStringLiteral("Puz"))).isDir());
    EXPECT_TRUE(QFileInfo(f.dir.filePath(QStringLiteral("Col"))).isDir());
    // An assertion rather than an expectation, because the next line indexes the list and must not
    // run when no dialog was shown.
    ASSERT_EQ(f.dialogs.dialogTitles.size(), 1u);
    EXPECT_EQ(f.dialogs.dialogTitles[0], QStringLiteral("Select your language"));

    // QSettings may hold changes back, so sync writes out what is pending and picks up what other
    // instances wrote before the values are read.
    f.settings.sync();
    const QString cwd = QDir::currentPath();
    EXPECT_EQ(f.settings.value(QStringLiteral("Options/Pictures Folder")).toString(), cwd);
    EXPECT_EQ(f.settings.value(QStringLiteral("Options/Puzzle Folder")).toString(), cwd + QStringLiteral("/Puz"));
    EXPECT_EQ(f.settings.value(QStringLiteral("Options/Puzzle Collection Folder")).toString(), cwd + QStringLiteral("/Col"));
    // The flags are compared as text. A bool put into a QVariant reads back as "true" or "false",
    // so this also pins that they are stored as "0" and "1".
    EXPECT_EQ(f.settings.value(QStringLiteral("Options/TextLanguage")).toString(), QStringLiteral("0"));
    EXPECT_EQ(f.settings.value(QStringLiteral("Options/SupLangDlg")).toString(), QStringLiteral("0"));
    EXPECT_EQ(f.settings.value(QStringLiteral("Options/Outline")).toString(), QStringLiteral("1"));
    EXPECT_EQ(f.settings.value(QStringLiteral("Options/OutlineSet")).toString(), QStringLiteral("0"));
    EXPECT_EQ(f.settings.value(QStringLiteral("Options/Interface Type")).toString(), QStringLiteral("1"));
    EXPECT_EQ(f.settings.value(QStringLiteral("Options/StatusLine")).toString(), QStringLiteral("1"));

    // The check marks must agree with the values just read: Interface Type 1 is the advanced
    // interface, Outline 1 is checked and OutlineSet 0 is not.
    EXPECT_TRUE(f.action(cmd::kAdvancedInterface)->isChecked());
    EXPECT_FALSE(f.action(cmd::kSimpleInterface)->isChecked());
    EXPECT_TRUE(f.action(cmd::kDrawOutline)->isChecked());
    EXPECT_FALSE(f.action(cmd::kDrawSetOutline)->isChecked());
    EXPECT_EQ(f.window->windowTitle(), QStringLiteral("Turn your favorite images into jigsaw puzzles"));
    EXPECT_EQ(f.action(cmd::kSound)->text(), QStringLiteral("Sound &Off"));
    // Nothing made, no picture: only what needs neither is enabled.
    EXPECT_FALSE(f.button(1003)->isEnabled());
    EXPECT_FALSE(f.action(cmd::kSavePuzzle)->isEnabled());
    EXPECT_TRUE(f.action(cmd::kOpenImage)->isEnabled());
    EXPECT_TRUE(f.button(1001)->isEnabled());  // Advanced: always
    // An empty recent list still has one entry, a disabled one that shows the name of the list, so
    // front() is valid here.
    EXPECT_FALSE(f.window->menus().recentPictures()->actions().front()->isEnabled());
    EXPECT_EQ(f.window->menus().recentPictures()->actions().front()->text(), QStringLiteral("Recent P&ictures"));
}

TEST(MainWindow, SpanishChosenAtFirstStart)
{
    AppFixture f;
    // The handler has to be in place before Start, because the language dialog runs during Start.
    // It finds the buttons by object name, which stays the same in both languages.
    f.dialogs.onDialog = [](QDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QRadioButton*>(QStringLiteral("spanishButton")), Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
    };
    f.Start();
    EXPECT_EQ(f.window->windowTitle(), QStringLiteral("Convierta sus imágenes favoritas en puzzles"));
    EXPECT_EQ(f.window->menus().menu(0)->title(), QStringLiteral("&Puzzle"));
    EXPECT_EQ(f.window->menus().menu(1)->title(), QStringLiteral("&Colección"));
    EXPECT_EQ(f.window->menus().menu(3)->title(), QStringLiteral("&Ayuda"));
    EXPECT_EQ(f.action(cmd::kMake)->text(), QStringLiteral("G&enerar"));
    EXPECT_EQ(f.action(cmd::kSound)->text(), QStringLiteral("Quitar S&onido"));
    EXPECT_EQ(f.window->menus().recentPictures()->title(), QStringLiteral("&Fotos Recientes"));
    // Qt's own buttons speak Spanish too.
    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::Cancel);
    // The box is built but never shown; its button texts are set when it is constructed. They come
    // from Qt and not from the program's own texts, so this fails if just the program's texts are
    // switched.
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Cancelar"));

    // The tooltip does not have to appear at once, so the test polls until the label is visible
    // and reads the text after that.
    MovePointer(f.button(1002), {3, 3});
    ASSERT_TRUE(WaitFor([&] { return f.window->tooltip().label()->isVisible(); }));
    EXPECT_EQ(f.window->tooltip().label()->text(), QStringLiteral("Guardar Puzzle"));

    // The next start shows the dialog again, Spanish preselected.
    f.window.reset();
    // Clearing the list leaves just the titles of the second start, so the comparison at the end
    // also proves that exactly one dialog came up.
    f.dialogs.dialogTitles.clear();
    // The handler rejects the dialog without choosing. Spanish must therefore already be in force
    // from the stored setting when the dialog is built, which its Spanish title confirms.
    f.dialogs.onDialog = [](QDialog& dialog) {
        EXPECT_TRUE(dialog.findChild<QRadioButton*>(QStringLiteral("spanishButton"))->isChecked());
        dialog.reject();
    };
    f.Start();
    EXPECT_EQ(f.dialogs.dialogTitles, std::vector<QString>{QStringLiteral("Seleccione su idioma")});
}

TEST(MainWindow, OpenPictureAndMakeATenByTenJigsaw)
{
    AppFixture f;
    f.Start();
    const QString picture = f.MakePicture(400, 300);
    f.dialogs.paths.push_back(picture);
    // The arguments are width, height, columns and rows. Ten columns by ten rows give the 100
    // pieces expected below.
    f.AnswerDimensions(400, 300, 10, 10);
    // The click opens the file dialog, which takes the queued path, and then the size dialog,
    // which takes the queued dimensions; both answers must be ready by now.
    QTest::mouseClick(f.button(1000), Qt::LeftButton);
    ASSERT_EQ(f.dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(f.dialogs.fileRequests[0].folder, QDir::currentPath());
    EXPECT_TRUE(f.button(1003)->isEnabled());
    EXPECT_EQ(f.game->settings.style, PieceStyle::Jigsaw);

    QTest::mouseClick(f.button(1003), Qt::LeftButton);
    const Puzzle& puzzle = f.game->puzzle;
    ASSERT_TRUE(puzzle.made);
    EXPECT_EQ(puzzle.pieceCount, 100);
    EXPECT_TRUE(f.dialogs.messages.empty());
    const Rect preview = Rect::fromSize(puzzle.previewX, puzzle.previewY, puzzle.previewWidth, puzzle.previewHeight);
    // The preview keeps the picture's 4:3 shape: 400 by 300 shrinks to a quarter, 100 by 75, at
    // the left edge of the board from boardTop down.
    EXPECT_EQ(preview, Rect::fromSize(0, f.game->shell.boardTop, 100, 75));
    int drawn = 0;
    for (const Piece& piece : puzzle.pieces) {
        // The scatter must keep off the preview. The test looks at the top left corner of each
        // piece, so a piece may still reach over the preview with another part.
        EXPECT_FALSE(preview.contains(piece.x, piece.y)) << piece.x << "," << piece.y;
        // Each piece shows its picture at its centre unless a later one lies over it.
        const Pixel centre = f.game->shell.boardSurface.pixel(piece.x + piece.width / 2, piece.y + piece.height / 2);
        drawn += centre != kWhite ? 1 : 0;
    }
    // More than half of the 100 centres must be coloured. The margin is there because pieces fall
    // at scattered places and the picture itself may have white spots.
    EXPECT_GT(drawn, 50);
    EXPECT_TRUE(f.button(1002)->isEnabled());
    EXPECT_TRUE(f.action(cmd::kAddTray)->isEnabled());
}

TEST(MainWindow, MakeFromTheMenuEnablesWhatTheToolbarMakeEnables)
{
    // Runs the same steps in a fresh fixture and makes the puzzle one way or the other. The
    // fixture ends with the call, so the second run inherits nothing from the first.
    auto statesAfter = [](bool fromMenu) {
        AppFixture f;
        f.Start();
        f.AnswerDimensions(200, 150, 4, 3);
        f.OpenPicture(f.MakePicture(200, 150));
        if (fromMenu)
            f.action(cmd::kMake)->trigger();
        else
            QTest::mouseClick(f.button(1003), Qt::LeftButton);
        EXPECT_TRUE(f.game->puzzle.made);
        std::vector<bool> states;
        // An id in the menu range without an action yields null and is skipped. Both runs walk the
        // ids in the same order, so equal positions in the two lists mean the same command.
        for (int id = cmd::kFirstMenuId; id <= cmd::kLastMenuId; ++id)
            if (QAction* a = f.action(id)) states.push_back(a->isEnabled());
        for (int id = cmd::kFirstButton; id <= cmd::kLastButton; ++id) states.push_back(f.button(id)->isEnabled());
        return states;
    };
    const auto viaMenu = statesAfter(true);
    EXPECT_EQ(viaMenu, statesAfter(false));
}

TEST(MainWindow, SimpleAndAdvancedInterfaces)
{
    AppFixture f;
    f.Start();
    f.action(cmd::kSimpleInterface)->trigger();
    f.settings.sync();
    EXPECT_EQ(f.settings.value(QStringLiteral("Options/Interface Type")).toString(), QStringLiteral("0"));
    const int w = Toolbar::kButtonSize;
    // Visibility is compared with ShownInSimpleInterface for the whole button range, so a button
    // wrongly shown fails just like one wrongly hidden.
    for (int id = cmd::kFirstButton; id <= cmd::kLastButton; ++id)
        EXPECT_EQ(f.button(id)->isVisible(), ShownInSimpleInterface(id)) << id;
    // The expected x is the number of visible buttons to the left times the button size, plus the
    // gaps. Simple has two buttons before 1003 and Advanced three, so hidden buttons must close up
    // and leave no hole.
    EXPECT_EQ(f.button(1003)->x(), 2 * w + 32);
    EXPECT_EQ(f.button(1020)->x(), 10 * w + 96);
    EXPECT_FALSE(f.action(cmd::kOpenImage)->isEnabled());
    EXPECT_FALSE(f.action(cmd::kOpenCollection)->isEnabled());
    // No picture and no saved puzzle: Open Saved Puzzle has nothing to open.
    EXPECT_FALSE(f.button(1001)->isEnabled());

    f.action(cmd::kAdvancedInterface)->trigger();
    for (int id = cmd::kFirstButton; id <= cmd::kLastButton; ++id) EXPECT_TRUE(f.button(id)->isVisible()) << id;
    EXPECT_EQ(f.button(1003)->x(), 3 * w + 32);
    // Twenty buttons and 128 pixels of gaps now precede this button, against ten buttons and 96
    // pixels in Simple. Going back to Advanced must lay the bar out again and not merely show the
    // buttons.
    EXPECT_EQ(f.button(1020)->x(), 20 * w + 128);
    EXPECT_TRUE(f.action(cmd::kOpenImage)->isEnabled());
    EXPECT_TRUE(f.button(1001)->isEnabled());
}

TEST(MainWindow, UnreadablePictureIsReportedAndChangesNothing)
{
    AppFixture f;
    f.Start();
    f.AnswerDimensions(200, 150, 4, 3);
    const QString good = f.MakePicture(200, 150);
    f.OpenPicture(good);
    f.action(cmd::kMake)->trigger();
    ASSERT_TRUE(f.game->puzzle.made);
    // Kept from before the failures and compared at the end, to show that a picture that fails to
    // open leaves the board's pixels as they were.
    const Surface board = f.game->shell.boardSurface;
    // The language and size dialogs have already been counted here, so the later check looks for
    // an unchanged count and not for zero.
    const std::size_t dialogsBefore = f.dialogs.dialogTitles.size();

    QFile garbage(f.dir.filePath(QStringLiteral("broken.jpg")));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("this is no picture at all");
    garbage.close();
    // A file that exists but cannot be decoded and a file that does not exist must give the same
    // message, once each, with the path at the end.
    for (const QString& bad : {garbage.fileName(), f.dir.filePath(QStringLiteral("missing.bmp"))}) {
        f.dialogs.messages.clear();
        f.OpenPicture(bad);
        ASSERT_EQ(f.dialogs.messages.size(), 1u);
        EXPECT_EQ(f.dialogs.messages[0].text, QStringLiteral("Error reading file ") + bad);
        EXPECT_EQ(f.dialogs.messages[0].caption, QStringLiteral("File error"));
    }
    // A picture larger than the machine can hold is a matter of resources.
    QFile vast(f.dir.filePath(QStringLiteral("vast.tif")));
    ASSERT_TRUE(vast.open(QIODevice::WriteOnly));
    // The two sizes multiply to 1,000,000,000,000,000 pixels, a petabyte even at one byte each.
    // The file is real and its header can be read, so the failure is reported as a lack of
    // resources and not as a file error.
    vast.write(TiffHeaderOnly(1000000000u, 1000000u));
    vast.close();
    f.dialogs.messages.clear();
    f.OpenPicture(vast.fileName());
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_EQ(f.dialogs.messages[0].text, QStringLiteral("Problems creating puzzle. System low in resources"));
    EXPECT_EQ(f.dialogs.messages[0].caption, QStringLiteral("System Error"));
    EXPECT_EQ(f.dialogs.dialogTitles.size(), dialogsBefore);  // no size dialog for a bad picture
    EXPECT_TRUE(f.game->puzzle.made);
    // The current path and the loaded picture are still those of the good file, so the state must
    // not be changed before the new picture has been read in full.
    EXPECT_EQ(f.game->settings.currentPicturePath, good.toStdString());
    EXPECT_EQ(f.game->shell.boardSurface, board);
    EXPECT_EQ(f.game->picture.pixelWidth, 200);
}

TEST(MainWindow, ShutDownStoresFoldersAndOutlinesAndDiscardsThePuzzle)
{
    AppFixture f;
    f.StartWithPuzzle(200, 150, 4, 3);
    // At a first start Outline is on and OutlineSet is off, so one trigger of each swaps them.
    // That is why "0" and "1" are expected in the store below.
    f.action(cmd::kDrawOutline)->trigger();
    f.action(cmd::kDrawSetOutline)->trigger();
    EXPECT_FALSE(f.game->puzzle.drawOutline);
    // The flag exists on the puzzle and on its pieces. The toggle must reach pieces already made,
    // and the first piece stands for them.
    EXPECT_FALSE(f.game->puzzle.pieces[0].drawOutline);
    // Changed in memory alone. Finding it in the settings afterwards shows that closing writes the
    // folders out.
    f.game->shell.folders.pictures = QStringLiteral("/somewhere/else");
    f.window->close();
    EXPECT_FALSE(f.game->puzzle.made);
    f.settings.sync();
    EXPECT_EQ(f.settings.value(QStringLiteral("Options/Outline")).toString(), QStringLiteral("0"));
    EXPECT_EQ(f.settings.value(QStringLiteral("Options/OutlineSet")).toString(), QStringLiteral("1"));
    EXPECT_EQ(f.settings.value(QStringLiteral("Options/Pictures Folder")).toString(), QStringLiteral("/somewhere/else"));

    // The next start reads them back, and a suppressed language dialog stays away.
    f.settings.setValue(QStringLiteral("Options/SupLangDlg"), QStringLiteral("1"));
    // close() ended the session but the window object still exists. It has to go before Start
    // builds the next one.
    f.window.reset();
    f.dialogs.dialogTitles.clear();
    f.Start();
    // With SupLangDlg at "1" the start must show no dialog at all, so no handler is needed and the
    // list stays empty.
    EXPECT_TRUE(f.dialogs.dialogTitles.empty());
    EXPECT_FALSE(f.action(cmd::kDrawOutline)->isChecked());
    EXPECT_TRUE(f.action(cmd::kDrawSetOutline)->isChecked());
}

TEST(RecentPictures, FourPicturesKeepTheNewestThreeAcrossARestart)
{
    AppFixture f;
    f.Start();
    f.AnswerDimensions(120, 90, 3, 3);
    std::vector<QString> pictures;
    // Four different names give four different files. The list holds three, so opening the fourth
    // pushes out pictures[0] and leaves 3, 2, 1 from newest to oldest.
    for (const char* name : {"first", "second", "third", "fourth"}) {
        pictures.push_back(f.MakePicture(120, 90, "BMP", QString::fromLatin1(name)));
        f.OpenPicture(pictures.back());
    }
    // Reads the menu anew at each call, so the same comparison works after an opening and after a
    // restart.
    auto labels = [&] {
        std::vector<QString> out;
        for (QAction* a : f.window->menus().recentPictures()->actions()) out.push_back(a->text());
        return out;
    };
    const std::vector<QString> expected{QStringLiteral("&1 ") + pictures[3], QStringLiteral("&2 ") + pictures[2],
                                        QStringLiteral("&3 ") + pictures[1]};
    EXPECT_EQ(labels(), expected);
    // Opening the third entry opens it and keeps the order.
    f.window->menus().recentPictures()->actions()[2]->trigger();
    // pictures[1] was already listed, so opening it neither adds a second entry nor moves it to
    // the front; the order remains 3, 2, 1.
    EXPECT_EQ(f.game->settings.currentPicturePath, pictures[1].toStdString());
    EXPECT_EQ(labels(), expected);

    // Stored at exit, read at the next start; a run that adds nothing writes the same back.
    f.window.reset();
    f.settings.sync();
    const QString stored = f.settings.value(QStringLiteral("History/PictHist0")).toString();
    // The store holds the bare path. The "&1 " in front belongs to the menu text and must not be
    // saved with it.
    EXPECT_EQ(stored, pictures[3]);
    // A new Game forgets the list held in memory, so the labels after the next Start can come from
    // the settings alone.
    f.game = std::make_unique<Game>();
    f.Start();
    EXPECT_EQ(labels(), expected);
    f.window.reset();
    f.settings.sync();
    EXPECT_EQ(f.settings.value(QStringLiteral("History/PictHist0")).toString(), pictures[3]);
    // The first and the last slot are both checked, since a list loaded in one direction and
    // stored in the other would come back reversed after each restart.
    EXPECT_EQ(f.settings.value(QStringLiteral("History/PictHist2")).toString(), pictures[1]);
}

TEST(RecentFiles, AFileThatFailsToOpenIsNotListed)
{
    AppFixture f;
    f.Start();
    f.AnswerDimensions(120, 90, 3, 3);
    // The content starts with "BM", the signature of a BMP file. The file can therefore pass for a
    // picture by name and by first bytes and fail later, in the decoding.
    const QString undecodable = f.dir.filePath(QStringLiteral("broken.bmp"));
    QFile out(undecodable);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("BM but nothing else a picture needs");
    out.close();
    // The list is held by reference, so count is read as it stands after the click and not as it
    // was when the table was built. The fixture's game must outlive the table.
    struct Case {
        const char* what;
        int button;
        QString path;
        QMenu* menu;
        const RecentList& list;
    };
    const ShellState& shell = f.game->shell;
    const Case cases[] = {
        {"missing picture", 1000, f.dir.filePath(QStringLiteral("nowhere.bmp")), f.window->menus().recentPictures(),
         shell.recentPictures},
        {"undecodable picture", 1000, undecodable, f.window->menus().recentPictures(), shell.recentPictures},
        {"missing puzzle", 1001, f.dir.filePath(QStringLiteral("nowhere.fpp")), f.window->menus().recentPuzzles(),
         shell.recentPuzzles},
        {"missing collection", 1010, f.dir.filePath(QStringLiteral("nowhere.fpc")),
         f.window->menus().recentCollections(), shell.recentCollections},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.dialogs.messages.clear();
        // The queued path answers the file dialog that the click opens. Old messages are cleared
        // first, so exactly one message per case can be required.
        f.dialogs.paths.push_back(c.path);
        QTest::mouseClick(f.button(c.button), Qt::LeftButton);
        ASSERT_EQ(f.dialogs.messages.size(), 1u);
        EXPECT_EQ(f.dialogs.messages[0].text, QStringLiteral("Error reading file ") + c.path);
        // The list in memory and the menu built from it are checked separately, because a failed
        // file could slip into either.
        EXPECT_EQ(c.list.count, 0);
        ASSERT_EQ(c.menu->actions().size(), 1);
        EXPECT_FALSE(c.menu->actions().front()->isEnabled());  // still the grayed placeholder
    }
    // A picture that opens is listed.
    const QString good = f.MakePicture(120, 90);
    f.OpenPicture(good);
    // The first real entry replaces the grayed placeholder rather than standing beside it, so it
    // is at the front.
    EXPECT_EQ(f.window->menus().recentPictures()->actions().front()->text(), QStringLiteral("&1 ") + good);
}

TEST(RecentFiles, AnAmpersandInAPathIsShownAsItself)
{
    AppFixture f;
    f.Start();
    f.AnswerDimensions(120, 90, 3, 3);
    // In a menu text a single "&" marks the next letter as the access key and is not drawn. A path
    // with its own "&" would lose it unless it is doubled.
    const QString picture = f.MakePicture(120, 90, "BMP", QStringLiteral("Rock&Roll"));
    f.OpenPicture(picture);
    f.OpenPicture(f.MakePicture(100, 80, "BMP", QStringLiteral("other")));
    // The second picture took first place, so this one has index 1 and key 2. Its text should be
    // like "&2 .../Rock&&Roll"; iconText drops the marker and turns the pair into one, giving "2
    // .../Rock&Roll".
    QAction* entry = f.window->menus().recentPictures()->actions()[1];
    // What the menu shows: the access key 2, and the path whole with its "&".
    EXPECT_EQ(entry->iconText(), QStringLiteral("2 ") + picture);
    EXPECT_EQ(QKeySequence::mnemonic(entry->text()), QKeySequence(Qt::ALT | Qt::Key_2));
    // The entry must open the real path. If the path were taken back from the menu text, the
    // doubled "&" would name a file that does not exist.
    entry->trigger();
    EXPECT_TRUE(f.dialogs.messages.empty());
    EXPECT_EQ(f.game->settings.currentPicturePath, picture.toStdString());
}

TEST(RecentPictures, EmptyListsShowTheirGrayedPlaceholderInSpanish)
{
    AppFixture f;
    f.dialogs.onDialog = [](QDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QRadioButton*>(QStringLiteral("spanishButton")), Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
    };
    f.Start();
    struct Case {
        QMenu* menu;
        const char* label;
    };
    // Each submenu must hold one disabled entry in the language chosen at this start, which also
    // shows that the placeholders are filled in after the choice and not before it.
    for (const Case& c : {Case{f.window->menus().recentPictures(), "&Fotos Recientes"},
                          Case{f.window->menus().recentPuzzles(), "P&uzzles Recientes"},
                          Case{f.window->menus().recentCollections(), "Colecciones &Recientes"}}) {
        ASSERT_EQ(c.menu->actions().size(), 1);
        EXPECT_EQ(c.menu->actions().front()->text(), QString::fromUtf8(c.label));
        EXPECT_FALSE(c.menu->actions().front()->isEnabled());
    }
}

TEST(AboutBox, SpanishTexts)
{
    AppFixture f;
    f.dialogs.onDialog = [](QDialog& dialog) {
        // The same handler serves both dialogs of this test. The language dialog has a
        // spanishButton and the about box has none, so a null result leads on to the checks below.
        if (auto* spanish = dialog.findChild<QRadioButton*>(QStringLiteral("spanishButton"))) {
            QTest::mouseClick(spanish, Qt::LeftButton);
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
            return;
        }
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("programName"))->text(), QStringLiteral("Quillomar"));
        // The project's version, as the build configured it.
        const QString version = dialog.findChild<QLabel*>(QStringLiteral("versionText"))->text();
        EXPECT_EQ(version, QStringLiteral("Versión ") + QString::fromLatin1(kProgramVersion));
        // The comparison above would still pass if kProgramVersion were empty or malformed. The
        // pattern demands three numbers separated by dots, such as 1.2.3.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Versión \\d+\\.\\d+\\.\\d+$")).match(version).hasMatch());
        EXPECT_FALSE(dialog.findChild<QLabel*>(QStringLiteral("aboutPicture"))->pixmap().isNull());
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
    };
    f.Start();
    f.action(cmd::kAbout)->trigger();
    // The first title is the language dialog, the second the about box. This also proves that the
    // handler ran for the about box, since the checks inside it would otherwise be skipped
    // silently.
    ASSERT_EQ(f.dialogs.dialogTitles.size(), 2u);
    EXPECT_EQ(f.dialogs.dialogTitles[1], QStringLiteral("Acerca de Varnel Quillomar"));
}

TEST(Help, OpensInTheRunsLanguageAtItsTopicsAndClosesAtExit)
{
    AppFixture f;
    f.dialogs.onDialog = [](QDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QRadioButton*>(QStringLiteral("spanishButton")), Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
    };
    f.Start();
    EXPECT_EQ(f.game->shell.helpFilePath, QDir::currentPath() + QStringLiteral("/QuillomarEs.hlp"));
    // The help window is created when it is first asked for, so callers must expect null until
    // then.
    EXPECT_EQ(f.window->helpWindow(), nullptr);
    QTest::mouseClick(f.button(1020), Qt::LeftButton);
    HelpWindow* help = f.window->helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    auto* browser = help->findChild<QTextBrowser*>(QStringLiteral("helpBrowser"));
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->toHtml().contains(QStringLiteral("Colecciones")), true);
    EXPECT_EQ(browser->verticalScrollBar()->value(), 0);
    // Technical Support reaches its section further down; Help Topics goes back to the top.
    f.action(cmd::kTechnicalSupport)->trigger();
    // The exact position depends on fonts and layout, so the test asks just for a place below the
    // top, measured against the 0 checked before.
    EXPECT_GT(browser->verticalScrollBar()->value(), 0);
    f.action(cmd::kHelpTopics)->trigger();
    EXPECT_EQ(browser->verticalScrollBar()->value(), 0);
    f.window->close();
    // Closing the main window must take the help window with it. The pointer is still used here,
    // so close() has to hide the window and not destroy it.
    EXPECT_FALSE(help->isVisible());
}

TEST(Help, AHelpFileTooLargeOrTooDeepIsToldAndTheBuiltInHelpShown)
{
    QByteArray deep;
    // One level is 15 characters long, and nine of them are added. That length is what mid(15)
    // relies on below to take off one level and leave eight.
    for (int i = 0; i < 9; ++i) deep += "<table><tr><td>";
    struct Case {
        const char* name;
        QByteArray page;
        const char* message;  // empty: none
    };
    // The first page has 4 x 1,048,576 letters plus 7 characters of tags, 4,194,311 bytes, so it
    // is just over the limit. Nine levels and eight stand on either side of the depth limit.
    const Case cases[] = {
        {"over 4 MB", "<p>" + QByteArray(4 << 20, 'a') + "</p>",
         "This help file is too large to be shown, so the help built into the program is shown instead: "},
        {"9 tables deep", deep + "deep",
         "This help file nests tables or lists too deeply to be shown, so the help built into the program is shown instead: "},
        {"8 tables deep", deep.mid(15) + "shallow enough", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppFixture f;
        // No language is chosen in this test, so the file carries the English name. It is written
        // before Start and thus already there when the program looks for its help.
        const QString path = f.dir.filePath(QStringLiteral("Quillomar.hlp"));
        QFile page(path);
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write(c.page);
        page.close();
        f.Start();
        f.dialogs.messages.clear();
        QTest::mouseClick(f.button(1020), Qt::LeftButton);
        auto* browser = f.window->helpWindow()->findChild<QTextBrowser*>(QStringLiteral("helpBrowser"));
        ASSERT_NE(browser, nullptr);
        // An empty message marks the case that must be shown from the file. The first character is
        // tested because comparing the pointers would not compare the text.
        if (*c.message == '\0') {
            EXPECT_TRUE(f.dialogs.messages.empty());
            EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("shallow enough")));
            continue;
        }
        ASSERT_EQ(f.dialogs.messages.size(), 1u);
        EXPECT_EQ(f.dialogs.messages[0].text.toStdString(), c.message + path.toStdString());
        EXPECT_EQ(f.dialogs.messages[0].caption, QStringLiteral("File error"));
        // Neither rejected page contains this word, so finding it shows that the built-in help has
        // taken their place.
        EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Collections")));
        // Asked for again, the help is shown without a second message.
        QTest::mouseClick(f.button(1020), Qt::LeftButton);
        EXPECT_EQ(f.dialogs.messages.size(), 1u);
    }
}

}  // namespace

namespace {

// Opening a pipe for reading normally blocks until someone opens it for writing, and nobody does
// here. A program that simply opened the path would hang in the click, so the kind of file must be
// looked at first.
TEST(MainWindow, APipeInPlaceOfAFileIsReportedAndNothingWaits)
{
    AppFixture f;
    f.StartWithPuzzle(200, 150, 4, 3);
    ASSERT_TRUE(f.game->puzzle.made);
    struct Case {
        const char* what;
        const char* name;
        int button;  // Open Image, Open Saved Puzzle, Open Collection
    };
    for (const Case c : {Case{"a picture", "pipe.jpg", 1000}, Case{"a puzzle file", "pipe.fpp", 1001},
                         Case{"a collection", "pipe.fpc", 1010}}) {
        SCOPED_TRACE(c.what);
        const QString pipe = f.dir.filePath(QString::fromLatin1(c.name));
        // mkfifo returns 0 on success; the mode lets the owner read and write, so a refusal cannot
        // be blamed on permissions. The encoded name lives until the end of the whole expression,
        // long enough for the call.
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        f.dialogs.messages.clear();
        f.dialogs.paths.push_back(pipe);
        QTest::mouseClick(f.button(c.button), Qt::LeftButton);
        ASSERT_EQ(f.dialogs.messages.size(), 1u);
        EXPECT_EQ(f.dialogs.messages[0].text, QStringLiteral("Error reading file ") + pipe);
        // The puzzle made before the loop must survive all three failed openings, including those
        // of a puzzle and a collection, which would replace it if they succeeded.
        EXPECT_TRUE(f.game->puzzle.made);
    }
}


TEST(StatusLine, TheBoardEndsAboveItAndGrowsWhenTheOptionsMenuHidesIt)
{
    AppFixture f;
    f.Start();
    const QStatusBar* line = f.window->statusBar();
    const BoardView& board = f.window->board();
    const ShellState& shell = f.game->shell;
    ASSERT_TRUE(line->isVisible());
    EXPECT_TRUE(f.action(cmd::kStatusLine)->isChecked());
    // QRect::bottom() is the last row inside the rectangle, so 1 is added: a board from row 0 with
    // height 500 has bottom 499 and the line begins at 500.
    EXPECT_EQ(board.geometry().bottom() + 1, line->geometry().top());
    EXPECT_GT(line->height(), 0);
    // Before any puzzle the frame's view lies in the board's bottom right corner, above the line.
    EXPECT_EQ(shell.frameOriginY + shell.frameViewHeight, board.height());
    EXPECT_EQ(f.window->progress().statusLine().texts(), (QStringList{"", "", "", ""}));

    f.AnswerDimensions(240, 160, 3, 2);
    f.OpenPicture(f.MakePicture(240, 160));
    QTest::mouseClick(f.button(1003), Qt::LeftButton);
    const Puzzle& puzzle = f.game->puzzle;
    ASSERT_TRUE(puzzle.made);
    EXPECT_EQ(puzzle.board.visibleHeight, board.height());
    EXPECT_LE(puzzle.originY + puzzle.frameVisibleHeight, board.height());
    // Three columns by two rows make 6 pieces. The four texts were empty before and must all be
    // filled as soon as the puzzle is made.
    EXPECT_EQ(f.window->progress().statusLine().texts(),
              (QStringList{"Pieces set: 0 of 6", "Groups: 0", "In trays: 0", "Time played: 0:00"}));
    const int withLine = board.height();

    f.action(cmd::kStatusLine)->trigger();
    // The new layout reaches the widgets through events, so these are processed before any height
    // is read again.
    QCoreApplication::processEvents();
    EXPECT_FALSE(line->isVisible());
    EXPECT_FALSE(f.action(cmd::kStatusLine)->isChecked());
    // A hidden widget keeps its last size, so the line's height can still be used to work out what
    // the board should have gained.
    EXPECT_EQ(board.height(), withLine + line->height());
    EXPECT_EQ(board.geometry().bottom() + 1, f.window->height());
    // The view, the puzzle's own board and the surface being painted each hold the height. All
    // must follow, or the strip that was uncovered would not be painted or used.
    EXPECT_EQ(puzzle.board.visibleHeight, board.height());
    EXPECT_EQ(shell.boardSurface.height(), board.height());
    f.settings.sync();
    EXPECT_EQ(f.settings.value(QStringLiteral("Options/StatusLine")).toString(), QStringLiteral("0"));

    // Remembered at the next start, and shown again from the menu.
    f.window.reset();
    // From here line, board, shell and puzzle refer to objects that are gone, so the checks below
    // go through f again. The new Game leaves the settings as the one source of the hidden state.
    f.game = std::make_unique<Game>();
    f.Start();
    EXPECT_FALSE(f.window->statusBar()->isVisible());
    EXPECT_FALSE(f.action(cmd::kStatusLine)->isChecked());
    f.action(cmd::kStatusLine)->trigger();
    EXPECT_TRUE(f.window->statusBar()->isVisible());
    f.settings.sync();
    EXPECT_EQ(f.settings.value(QStringLiteral("Options/StatusLine")).toString(), QStringLiteral("1"));
}

TEST(StatusLine, SpeaksTheLanguageOfTheRun)
{
    AppFixture f;
    // The choice has to be prepared before StartWithPuzzle, which runs the start and with it the
    // language dialog.
    f.ChooseSpanish();
    f.StartWithPuzzle(240, 160, 3, 2);
    EXPECT_EQ(f.action(cmd::kStatusLine)->text(), QStringLiteral("Línea de &Estado"));
    EXPECT_EQ(f.window->progress().statusLine().texts(),
              (QStringList{"Piezas colocadas: 0 de 6", "Grupos: 0", "En bandejas: 0", "Tiempo de juego: 0:00"}));
}

}  // namespace
