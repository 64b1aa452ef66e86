#include "app_fixture.h"

#include "collection/collection.h"

#include <QMenu>

#include <gtest/gtest.h>

namespace {

// A saved 4 x 3 puzzle and a collection of one picture, written without a window's commands so
// that no recent list knows them.
struct Files {
    QString picture;
    QString puzzle;
    QString collection;
};

Files WriteFiles(AppFixture& f)
{
    Files files;
    files.picture = f.MakePicture(200, 150, "BMP", QStringLiteral("fresh"));
    f.Start();
    f.AnswerDimensions(200, 150, 4, 3);
    f.OpenPicture(f.MakePicture(200, 150, "BMP", QStringLiteral("first")));
    f.action(cmd::kMake)->trigger();
    files.puzzle = f.dir.filePath(QStringLiteral("Puz/kept.fpp"));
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

TEST(WholeCommands, OpeningAChosenFileLeavesTheWindowAsItsMenuCommandDoes)
{
    AppFixture f;
    const Files files = WriteFiles(f);
    struct Case {
        const char* what;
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
        f.game = std::make_unique<Game>();
        f.Start();
        const QString title = f.window->windowTitle();
        for (const auto& [item, button] : c.enabled) {
            ASSERT_FALSE(f.action(item)->isEnabled()) << item;  // nothing open yet
        }
        ((*f.window).*c.open)(c.path);
        EXPECT_TRUE(f.dialogs.messages.empty());
        for (const auto& [item, button] : c.enabled) {
            EXPECT_TRUE(f.action(item)->isEnabled()) << item;
            EXPECT_TRUE(f.button(button)->isEnabled()) << button;
        }
        QMenu* recent = (f.window->menus().*c.recent)();
        EXPECT_EQ(recent->actions().front()->text(), QStringLiteral("&1 ") + c.path);
        EXPECT_EQ(f.window->windowTitle(), title);
        f.window.reset();
    }
}

}  // namespace
