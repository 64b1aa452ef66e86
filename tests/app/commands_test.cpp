/*
 * Drives the main window through a fixture and checks what a user would then see: which menu items
 * and buttons are enabled, the tooltips, the recent lists and the menu texts. The fixture owns the
 * window, the game behind it and the prepared dialog answers, so a path has to be queued before
 * the command that asks for it. One test lists the conditions expected after each command, and a
 * helper turns them into an expected state for the items and buttons it covers. Another opens
 * files written beforehand, with a new game and window for each.
 */
#include "app_fixture.h"

#include "collection/collection.h"
#include "shell/command_states.h"
#include "shell/tooltip.h"
#include "support/qt_wait.h"

#include <QLabel>
#include <QMenu>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

// The toolbar button that does what a menu item does, or 0.
int ButtonTwinOf(int menuItem)
{
    // Item ids and button ids run in the same order at a fixed distance, so one subtraction pairs
    // them: an item with id 40004 gives button 1003. This holds only while the ids from kOpenImage
    // to kExit stay in step with the toolbar. Help Topics lies outside that run and is paired by
    // hand.
    if (menuItem >= cmd::kOpenImage && menuItem <= cmd::kExit) return menuItem - 39001;
    return menuItem == cmd::kHelpTopics ? 1020 : 0;
}

// Every menu item of the window and its toolbar twin, enabled as the rules say for
// `conditions`: the ruled items together with their buttons, the Simple interface's own
// items by the interface alone, every other item and button always.
void ExpectCommandStates(const AppFixture& f, const CommandConditions& conditions)
{
    // Keyed by menu item, so that an item missing from the rules can be told apart from one they
    // disable.
    std::map<int, bool> ruled;
    for (const CommandState& s : ComputeCommandStates(conditions)) ruled[s.menuItem] = s.enabled;
    // Items that go grey in the Simple interface while their buttons stay usable. An entry here
    // matters only when the computed rules don't mention the item, since a rule takes precedence
    // below.
    const std::vector<int> byInterface{cmd::kOpenImage, cmd::kNewCollection, cmd::kOpenCollection, cmd::kSetAsDefault,
                                       cmd::kResetDefault};
    // Walks the whole id range instead of a list, so an item added within it is checked without
    // touching this test. Ids with no action are gaps and are passed over.
    for (int item = cmd::kFirstMenuId; item <= cmd::kLastMenuId; ++item) {
        const QAction* action = f.action(item);
        if (action == nullptr) continue;
        const bool isRuled = ruled.contains(item);
        const bool isPlaceholder = item >= cmd::kRecentPicturesPlaceholder && item <= cmd::kRecentCollectionsPlaceholder;
        if (isPlaceholder) continue;  // follows its list, not the commands
        const bool interfaceOnly = std::find(byInterface.begin(), byInterface.end(), item) != byInterface.end();
        // A ruled item takes its computed state; any other is enabled unless it belongs to the
        // Advanced interface and that is off. For an unruled kOpenImage with advanced false this
        // gives !true || false, so disabled. The lookup with [] runs only for keys already
        // present, so it adds none to the map.
        const bool expected = isRuled ? ruled[item] : !interfaceOnly || conditions.advanced;
        EXPECT_EQ(action->isEnabled(), expected) << "menu item " << item;
        if (const int button = ButtonTwinOf(item)) {
            // An unruled button is expected enabled even where its menu item is not: in the Simple
            // interface an unruled Open Image is grey in the menu but can still be clicked on the
            // toolbar.
            EXPECT_EQ(f.button(button)->isEnabled(), isRuled ? expected : true) << "button " << button;
        }
    }
}

// A saved 4 x 3 puzzle and a collection of one picture, written without a window's commands so
// that no recent list knows them.
struct Files {
    QString picture;
    QString puzzle;
    QString collection;
};

// Needs a fixture with no window started yet, and hands it back without one. The game used for
// writing is still in the fixture, so the caller replaces it before starting again.
Files WriteFiles(AppFixture& f)
{
    Files files;
    // This picture is only written to disk and put in the collection. The window opens the other
    // one, "first", so the path under test stays out of the recent pictures.
    files.picture = f.MakePicture(200, 150, "BMP", QStringLiteral("fresh"));
    f.Start();
    f.AnswerDimensions(200, 150, 4, 3);
    f.OpenPicture(f.MakePicture(200, 150, "BMP", QStringLiteral("first")));
    f.action(cmd::kMake)->trigger();
    files.puzzle = f.dir.filePath(QStringLiteral("Puz/kept.fpp"));
    // The name is set directly and the file written by the window's own writer, which avoids the
    // Save As dialog and leaves the command out of it.
    f.game->puzzle.fileName = files.puzzle.toStdString();
    EXPECT_TRUE(f.window->WritePuzzleFile());
    Collection collection;
    collection.AddEntry(files.picture, f.game->settings);
    files.collection = f.dir.filePath(QStringLiteral("Col/kept.fpc"));
    collection.setFileName(files.collection);
    EXPECT_TRUE(collection.Save());
    f.window.reset();
    return files;
}

// Calls each open method directly, as a chosen path would, and expects the same result as from the
// menu: no message, the matching commands enabled, the path first in its recent list and the title
// unchanged.
TEST(WholeCommands, OpeningAChosenFileLeavesTheWindowAsItsMenuCommandDoes)
{
    AppFixture f;
    const Files files = WriteFiles(f);
    struct Case {
        const char* what;
        // The open method and the recent list are member pointers, so one loop body serves all
        // three kinds of file.
        void (MainWindow::*open)(const QString&);
        QString path;
        QMenu* (CommandMenus::*recent)() const;
        std::vector<std::pair<int, int>> enabled;  // menu item, button
    };
    const Case cases[] = {
        {"picture", &MainWindow::OpenPicture, files.picture, &CommandMenus::recentPictures,
         {{cmd::kMake, 1003}, {cmd::kSetSize, 1005}, {cmd::kSetNumberOfPieces, 1004}}},
        {"saved puzzle", &MainWindow::OpenSavedPuzzle, files.puzzle, &CommandMenus::recentPuzzles,
         {{cmd::kSavePuzzle, 1002}, {cmd::kAddTray, 1008}, {cmd::kShufflePieces, 1007}, {cmd::kShowHiddenPieces, 1006}}},
        {"collection", &MainWindow::OpenCollection, files.collection, &CommandMenus::recentCollections,
         {{cmd::kSaveCollection, 1011}, {cmd::kRemoveImage, 1013}, {cmd::kMake, 1003}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new game for each case, so nothing opened by the previous one can enable a command.
        // The previous window is already gone at this point.
        f.game = std::make_unique<Game>();
        f.Start();
        const QString title = f.window->windowTitle();
        for (const auto& [item, button] : c.enabled) {
            // Without this check, an item that is enabled from the start would pass the test below
            // without the open having done anything.
            ASSERT_FALSE(f.action(item)->isEnabled()) << item;  // nothing open yet
        }
        ((*f.window).*c.open)(c.path);
        EXPECT_TRUE(f.dialogs.messages.empty());
        for (const auto& [item, button] : c.enabled) {
            EXPECT_TRUE(f.action(item)->isEnabled()) << item;
            EXPECT_TRUE(f.button(button)->isEnabled()) << button;
        }
        QMenu* recent = (f.window->menus().*c.recent)();
        // The newest entry comes first, and its text is the mnemonic digit followed by the full
        // path, such as "&1 /dir/a.bmp".
        EXPECT_EQ(recent->actions().front()->text(), QStringLiteral("&1 ") + c.path);
        EXPECT_EQ(f.window->windowTitle(), title);
        // Ends the window before the next round replaces the game it was started with.
        f.window.reset();
    }
}

// One long session: each step starts from the state the previous one left, so the steps can't be
// reordered or removed without revising the expectations after them.
TEST(CommandStates, MenuItemsAndButtonsFollowTheRulesAfterEveryCommand)
{
    AppFixture f;
    f.Start();
    f.AnswerDimensions(200, 150, 4, 3);
    const QString picture = f.MakePicture(200, 150);
    const QString saved = f.dir.filePath(QStringLiteral("Puz/saved.fpp"));
    // Returns the click as a function to run later. The id is copied because the parameter is gone
    // by then, and the button is looked up at the time of the click.
    auto click = [&](int button) { return [&f, button] { QTest::mouseClick(f.button(button), Qt::LeftButton); }; };
    auto choose = [&](int item) { return [&f, item] { f.action(item)->trigger(); }; };
    // Queues the path just before its command runs, not when the table is built, so each file
    // dialog receives the answer meant for it.
    auto withFile = [&](const QString& path, std::function<void()> command) {
        return [&f, path, command] {
            f.dialogs.paths.push_back(path);
            command();
        };
    };
    // Reads the list when the step runs, because it is filled by the saving and opening done in
    // earlier steps.
    auto recentPuzzle = [&f] { f.window->menus().recentPuzzles()->actions().front()->trigger(); };

    struct Step {
        const char* what;
        std::function<void()> run;
        CommandConditions then;
    };
    // A made 4 x 3 puzzle has ten edge pieces, all loose on the board until played.
    const CommandConditions madeAdvanced{
        .made = true, .pictureLoaded = true, .advanced = true, .looseEdgePieceOnBoard = true};
    // Conditions left out of an entry are expected false. With two pictures added, the second is
    // shown, so hasPrevious holds; stepping back to the first turns that into hasNext.
    // savedPuzzleExists is expected only in the Simple interface, although Save Puzzle As has
    // already written a file in the Advanced one.
    const Step steps[] = {
        {"start", [] {}, {.advanced = true}},
        {"Open Image", withFile(picture, click(1000)), {.pictureLoaded = true, .advanced = true}},
        {"Make from the menu", choose(cmd::kMake), madeAdvanced},
        {"Add Tray", click(1008), madeAdvanced},
        {"Shuffle from the menu", choose(cmd::kShufflePieces), madeAdvanced},
        {"Sound from the menu", choose(cmd::kSound), madeAdvanced},
        {"Save Puzzle As", withFile(saved, choose(cmd::kSavePuzzleAs)),
         madeAdvanced},
        {"New Collection", click(1009), {.collectionOpen = true, .pictureLoaded = true, .advanced = true}},
        {"Add Image from the menu", withFile(f.MakePicture(120, 90, "BMP", QStringLiteral("pica")), choose(cmd::kAddImage)),
         {.collectionOpen = true, .hasEntries = true, .pictureLoaded = true, .advanced = true}},
        {"Add Image", withFile(f.MakePicture(140, 90, "BMP", QStringLiteral("picb")), click(1012)),
         {.collectionOpen = true, .hasEntries = true, .hasPrevious = true, .pictureLoaded = true, .advanced = true}},
        {"Previous Puzzle from the menu", choose(cmd::kPreviousPuzzle),
         {.collectionOpen = true, .hasEntries = true, .hasNext = true, .pictureLoaded = true, .advanced = true}},
        {"Make", click(1003),
         {.collectionOpen = true, .hasEntries = true, .hasNext = true, .made = true, .pictureLoaded = true,
          .advanced = true, .looseEdgePieceOnBoard = true}},
        // Nothing saved yet under the automatic name of the picture shown.
        {"Simple Interface", choose(cmd::kSimpleInterface),
         {.collectionOpen = true, .hasEntries = true, .hasNext = true, .made = true, .pictureLoaded = true,
          .looseEdgePieceOnBoard = true}},
        {"Save Puzzle in the Simple interface", click(1002),
         {.collectionOpen = true, .hasEntries = true, .hasNext = true, .made = true, .pictureLoaded = true,
          .savedPuzzleExists = true, .looseEdgePieceOnBoard = true}},
        {"Close Collection", choose(cmd::kCloseCollection), {.pictureLoaded = true, .savedPuzzleExists = true}},
        {"Open Saved Puzzle in the Simple interface", click(1001),
         {.made = true, .pictureLoaded = true, .savedPuzzleExists = true, .looseEdgePieceOnBoard = true}},
        {"Advanced Interface", choose(cmd::kAdvancedInterface), madeAdvanced},
        {"New Collection from the menu", choose(cmd::kNewCollection),
         {.collectionOpen = true, .pictureLoaded = true, .advanced = true}},
        {"a recent puzzle", recentPuzzle,
         {.collectionOpen = true, .made = true, .pictureLoaded = true, .advanced = true,
          .looseEdgePieceOnBoard = true}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.run();
        // Messages are not cleared between steps, so after one appears the later steps fail here
        // too; the first trace reported names the command to look at.
        EXPECT_TRUE(f.dialogs.messages.empty());
        ExpectCommandStates(f, step.then);
    }
}

TEST(Tooltip, SoundAndPatternButtonsNameWhatChoosingThemWillDo)
{
    struct Case {
        const char* language;
        bool spanish;
        // Shown while the sound is on, since the text names what a click will do, not the present
        // state. The pattern texts work the same way.
        const char* soundOff;
        const char* soundOn;
        const char* showPattern;
        const char* hidePattern;
        const char* help;
    };
    const Case cases[] = {
        {"English", false, "Sound Off", "Sound On", "Show Pattern", "Hide Pattern", "Help"},
        {"Spanish", true, "Quitar Sonido", "Poner Sonido", "Mostrar Patrón", "Ocultar Patrón", "Ayuda"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // A new fixture for each language, so both start with the sound on and the pattern hidden.
        // The language has to be chosen before the window starts.
        AppFixture f;
        if (c.spanish) f.ChooseSpanish();
        f.StartWithPuzzle(200, 150, 4, 3);
        QLabel* label = f.window->tooltip().label();
        auto tooltipOver = [&](int button) {
            MovePointer(f.button(button), {4, 4});
            // EXPECT rather than ASSERT, because ASSERT returns without a value and can't be used
            // in a function that returns one. After a timeout the text is still returned and
            // compared.
            EXPECT_TRUE(WaitFor([&] { return label->isVisible(); }, 3000)) << button;
            return label->text().toStdString();
        };
        EXPECT_EQ(tooltipOver(1017), c.soundOff);
        QTest::mouseClick(f.button(1017), Qt::LeftButton);
        EXPECT_FALSE(f.game->shell.soundOn);
        EXPECT_EQ(tooltipOver(1018), c.showPattern);
        QTest::mouseClick(f.button(1018), Qt::LeftButton);
        EXPECT_TRUE(f.game->puzzle.patternShown);
        // The pointer has been over the other button since the click, so this is a new visit, and
        // the text must reflect the changed state.
        EXPECT_EQ(tooltipOver(1017), c.soundOn);
        EXPECT_EQ(tooltipOver(1018), c.hidePattern);
        EXPECT_EQ(tooltipOver(1020), c.help);
    }
}

TEST(Menus, LaidOutAndLabelledAsTheProgramShipsThem)
{
    AppFixture f;
    f.Start();
    // One row for each menu, in window order, with "-" for a separator. Texts are compared
    // exactly, including the & before each mnemonic and the space that ends "Reset De&fault ".
    const std::vector<std::vector<const char*>> expected = {
        {"&Open Image", "-", "Open Saved &Puzzle", "&Save Puzzle", "Save Puzzle &As...", "-", "&Make",
         "Set &Number of Pieces", "Set Si&ze", "-", "Show &Hidden Pieces", "Shu&ffle Pieces", "Add &Tray",
         "&Gather Edge Pieces", "-", "Recent P&ictures", "Recent P&uzzles", "-", "E&xit"},
        {"&New Collection", "&Open Collection", "&Save Collection", "Save Collection &As...", "C&lose Collection", "-",
         "Add &Image", "&Remove Image", "&Update Image", "-", "Set As &Default", "Reset De&fault ", "-", "Ne&xt Puzzle",
         "&Previous Puzzle", "-", "Recent &Collections"},
        {"Sim&ple Interface", "&Advanced Interface", "-", "Sound &Off", "Show &Pattern", "Show &Guide Picture", "-",
         "&Draw Piece Outline", "Draw &Set Piece Outline", "S&tatus Line", "-", "Reactivate &Language Screen"},
        {"&Help Topics", "-", "&Technical Support", "&Contact Information", "-", "&About Quillomar"},
    };
    for (std::size_t m = 0; m < expected.size(); ++m) {
        std::vector<QString> shown;
        for (const QAction* a : f.window->menus().menu(static_cast<int>(m))->actions())
            shown.push_back(a->isSeparator() ? QStringLiteral("-") : a->text());
        std::vector<QString> wanted;
        for (const char* text : expected[m]) wanted.push_back(QString::fromLatin1(text));
        // Comparing whole lists catches a missing, extra or moved item as well as a changed label,
        // and prints both lists on failure.
        EXPECT_EQ(shown, wanted) << "menu " << m;
    }
}

}  // namespace
