#include "app_fixture.h"

#include "collection/collection.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A program with a new collection of pictures of distinct sizes, added through Add Image.
struct CollectionApp : AppFixture {
    std::vector<QString> pictures;

    CollectionApp(int count = 3)
    {
        Start();
        QTest::mouseClick(button(1009), Qt::LeftButton);  // New Collection
        EXPECT_TRUE(game->shell.collectionOpen);
        for (int i = 0; i < count; ++i) {
            pictures.push_back(MakePicture(100 + 20 * i, 80, "BMP", QStringLiteral("pic%1").arg(i)));
            dialogs.paths.push_back(pictures.back());
            AnswerDimensions(200 + i, 150 + i, 4 + i, 3);
            QTest::mouseClick(button(1012), Qt::LeftButton);  // Add Image
        }
    }

    QString ShownPicture() const { return QString::fromStdString(game->settings.currentPicturePath); }
};

TEST(Collections, SteppingThroughThePictures)
{
    CollectionApp f;
    EXPECT_EQ(f.game->collection.count(), 3);
    EXPECT_EQ(f.ShownPicture(), f.pictures[2]);
    EXPECT_EQ(f.game->settings.columns, 6);
    QTest::mouseClick(f.button(1015), Qt::LeftButton);
    QTest::mouseClick(f.button(1015), Qt::LeftButton);
    EXPECT_EQ(f.ShownPicture(), f.pictures[0]);
    EXPECT_EQ(f.game->settings.width, 200);
    EXPECT_EQ(f.game->settings.columns, 4);
    EXPECT_EQ(f.game->settings.style, PieceStyle::Jigsaw);
    EXPECT_FALSE(f.button(1015)->isEnabled());
    f.action(cmd::kPreviousPuzzle)->trigger();  // disabled: nothing
    EXPECT_EQ(f.ShownPicture(), f.pictures[0]);
    for (int i = 0; i < 3; ++i) QTest::mouseClick(f.button(1016), Qt::LeftButton);
    EXPECT_EQ(f.ShownPicture(), f.pictures[2]);
    EXPECT_FALSE(f.button(1016)->isEnabled());
    // Make cuts the shown entry with its settings.
    QTest::mouseClick(f.button(1003), Qt::LeftButton);
    EXPECT_EQ(f.game->puzzle.pieceCount, 6 * 3);
    // Next while playing discards the puzzle and its trays, once the player lets it go.
    QTest::mouseClick(f.button(1008), Qt::LeftButton);
    f.dialogs.answers.push_back(MessageAnswer::Discard);
    QTest::mouseClick(f.button(1015), Qt::LeftButton);
    EXPECT_FALSE(f.game->puzzle.made);
    EXPECT_EQ(f.game->puzzle.trayCount(), 0);
}

TEST(Collections, RemovingPictures)
{
    CollectionApp f;
    QTest::mouseClick(f.button(1015), Qt::LeftButton);  // the middle one
    QTest::mouseClick(f.button(1013), Qt::LeftButton);
    EXPECT_EQ(f.ShownPicture(), f.pictures[2]);  // the one after it
    QTest::mouseClick(f.button(1013), Qt::LeftButton);  // the last of two
    EXPECT_EQ(f.ShownPicture(), f.pictures[0]);
    QTest::mouseClick(f.button(1013), Qt::LeftButton);  // the only one
    EXPECT_EQ(f.game->collection.count(), 0);
    for (int id : {1013, 1014, 1015, 1016}) EXPECT_FALSE(f.button(id)->isEnabled()) << id;
    // The preview box on the board is white again.
    const Surface& board = f.game->shell.boardSurface;
    EXPECT_EQ(board.pixel(10, f.game->shell.boardTop + 10), kWhite);
}

TEST(Collections, SavedSetAsDefaultAndOpenedAtTheNextStart)
{
    CollectionApp f(2);
    // Unsaved: there is nothing to open at the next start, and the player is told so.
    f.action(cmd::kSetAsDefault)->trigger();
    f.settings.sync();
    EXPECT_EQ(f.settings.value(QStringLiteral("Options/Default Collection")).toString(), QString());
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_EQ(f.dialogs.messages[0].text,
              QStringLiteral("Only a saved collection can be the default. Save the collection first."));
    EXPECT_EQ(f.dialogs.messages[0].caption, QStringLiteral("Default collection"));

    const QString path = f.dir.filePath(QStringLiteral("Col/mine.fpc"));
    f.dialogs.paths.push_back(path);
    QTest::mouseClick(f.button(1011), Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(f.game->shell.recentCollections.entries[0], path);
    f.action(cmd::kSetAsDefault)->trigger();
    f.settings.sync();
    EXPECT_EQ(f.settings.value(QStringLiteral("Options/Default Collection")).toString(), path);

    f.window.reset();
    f.game = std::make_unique<Game>();
    f.Start();
    EXPECT_TRUE(f.game->shell.collectionOpen);
    EXPECT_EQ(f.game->collection.count(), 2);
    EXPECT_EQ(f.ShownPicture(), f.pictures[0]);
    EXPECT_EQ(f.game->settings.columns, 4);
    // With a default collection the stored interface type is kept: Advanced, stored at the
    // first start when there was no default.
    EXPECT_EQ(f.game->shell.interfaceType, InterfaceType::Advanced);

    // A new collection, never saved, does not take the default's place.
    QTest::mouseClick(f.button(1009), Qt::LeftButton);
    f.action(cmd::kSetAsDefault)->trigger();
    f.settings.sync();
    EXPECT_EQ(f.settings.value(QStringLiteral("Options/Default Collection")).toString(), path);
}

TEST(Collections, AddImageOfAPictureThatCannotBeReadAddsNothing)
{
    CollectionApp f(1);
    f.dialogs.messages.clear();
    const QString missing = f.dir.filePath(QStringLiteral("nowhere.bmp"));
    f.dialogs.paths.push_back(missing);
    QTest::mouseClick(f.button(1012), Qt::LeftButton);
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_EQ(f.dialogs.messages[0].text, QStringLiteral("Error reading file ") + missing);
    EXPECT_EQ(f.game->collection.count(), 1);
    EXPECT_EQ(f.ShownPicture(), f.pictures[0]);
}

TEST(Collections, UnreadableFilesAreReportedAndLeaveNoName)
{
    CollectionApp f(1);
    const QString missing = f.dir.filePath(QStringLiteral("nowhere.fpc"));
    f.dialogs.messages.clear();
    f.dialogs.paths.push_back(missing);
    QTest::mouseClick(f.button(1010), Qt::LeftButton);
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_EQ(f.dialogs.messages[0].text, QStringLiteral("Error reading file ") + missing);

    const QString wrong = f.dir.filePath(QStringLiteral("wrong.fpc"));
    QFile out(wrong);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("not a collection at all");
    out.close();
    f.dialogs.paths.push_back(wrong);
    QTest::mouseClick(f.button(1010), Qt::LeftButton);
    ASSERT_EQ(f.dialogs.messages.size(), 2u);
    EXPECT_EQ(f.dialogs.messages[1].text, QStringLiteral("File saved with a different version. Cannot be read."));
    // Still open, now empty, and nameless: saving asks for a name instead of overwriting.
    EXPECT_TRUE(f.game->shell.collectionOpen);
    EXPECT_EQ(f.game->collection.count(), 0);
    const std::size_t requests = f.dialogs.fileRequests.size();
    QTest::mouseClick(f.button(1011), Qt::LeftButton);
    ASSERT_EQ(f.dialogs.fileRequests.size(), requests + 1);
    EXPECT_TRUE(f.dialogs.fileRequests.back().save);
    QFile check(wrong);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("not a collection at all"));
}

TEST(Collections, CloseCollectionEmptiesEverything)
{
    CollectionApp f(2);
    QTest::mouseClick(f.button(1003), Qt::LeftButton);
    ASSERT_TRUE(f.game->puzzle.made);
    f.action(cmd::kCloseCollection)->trigger();
    EXPECT_FALSE(f.game->shell.collectionOpen);
    EXPECT_FALSE(f.game->puzzle.made);
    EXPECT_EQ(f.game->collection.count(), 0);
    EXPECT_FALSE(f.action(cmd::kSaveCollection)->isEnabled());
    EXPECT_FALSE(f.action(cmd::kCloseCollection)->isEnabled());
}

TEST(Collections, MakeAfterANewCollectionShowsThePreviewOfWhatItCuts)
{
    AppFixture f;
    f.Start();
    f.AnswerDimensions(240, 160, 3, 2);
    f.OpenPicture(f.MakePicture(240, 160));
    QTest::mouseClick(f.button(1009), Qt::LeftButton);  // New Collection: the board goes white
    QTest::mouseClick(f.button(1003), Qt::LeftButton);  // Make, from the picture still held
    ASSERT_TRUE(f.game->puzzle.made);
    const SourceImage& picture = f.game->picture;
    const Surface& board = f.game->shell.boardSurface;
    // The thumbnail's quarters are the picture's colours, as on the board under it.
    const Point inside{picture.previewX + picture.previewWidth / 4, picture.previewY + picture.previewHeight / 4};
    EXPECT_EQ(board.pixel(inside.x, inside.y), picture.previewDC.pixel(picture.previewWidth / 4, picture.previewHeight / 4));
    EXPECT_NE(board.pixel(inside.x, inside.y), kWhite);
}

// A puzzle in play on the board, and pointer clicks through the window system.
struct PlayingApp : AppFixture {
    PlayingApp()
    {
        StartWithPuzzle(240, 160, 3, 2);
        EXPECT_TRUE(game->puzzle.made);
    }
    void ClickOn(Point p)
    {
        const QPoint at = window->board().viewport()->mapTo(window.get(), QPoint(p.x, p.y));
        QTest::mouseMove(window->windowHandle(), at);
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    }
};

TEST(Collections, AFailedOpenLeavesThePuzzleInPlayAndTheBoardAsTheyWere)
{
    PlayingApp f;
    const QString wrong = f.dir.filePath(QStringLiteral("wrong.fpc"));
    QFile out(wrong);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("not a collection at all");
    out.close();
    const QImage before = f.window->board().viewport()->grab().toImage();
    for (const QString& path : {f.dir.filePath(QStringLiteral("nowhere.fpc")), wrong}) {
        SCOPED_TRACE(path.toStdString());
        f.dialogs.messages.clear();
        f.dialogs.paths.push_back(path);
        QTest::mouseClick(f.button(1010), Qt::LeftButton);
        EXPECT_EQ(f.dialogs.messages.size(), 1u);
        ASSERT_TRUE(f.game->puzzle.made);
        QCoreApplication::processEvents();
        EXPECT_EQ(f.window->board().viewport()->grab().toImage(), before);
    }
    // Still in play: the topmost piece is picked up by a click on it.
    const Puzzle& p = f.game->puzzle;
    const int top = p.order.back();
    const Rect body = p.piece(top).GetBounds({.atPosition = true, .withoutKnobs = true});
    f.ClickOn({(body.left + body.right) / 2, (body.top + body.bottom) / 2});
    EXPECT_TRUE(f.game->play.carrying);
    EXPECT_EQ(f.game->play.carriedPiece, top);
}

TEST(Collections, AnEntryWhosePictureMovedIsFoundBesideTheCollectionOrAskedFor)
{
    CollectionApp f(3);
    const QString file = f.dir.filePath(QStringLiteral("Col/mine.fpc"));
    f.dialogs.paths.push_back(file);
    QTest::mouseClick(f.button(1011), Qt::LeftButton);
    // The first picture moved beside the collection, the second lost.
    const QString beside = f.dir.filePath(QStringLiteral("Col/pic0.bmp"));
    ASSERT_TRUE(QFile::rename(f.pictures[0], beside));
    ASSERT_TRUE(QFile::remove(f.pictures[1]));
    f.dialogs.messages.clear();

    // Opened again, it starts at the first picture, found where it now is.
    f.dialogs.paths.push_back(file);
    QTest::mouseClick(f.button(1010), Qt::LeftButton);
    EXPECT_TRUE(f.dialogs.messages.empty());
    EXPECT_EQ(f.ShownPicture(), beside);
    EXPECT_EQ(f.game->picture.pixelWidth, 100);
    QTest::mouseClick(f.button(1003), Qt::LeftButton);
    ASSERT_TRUE(f.game->puzzle.made);
    const std::vector<Point> inPlay = [&] {
        std::vector<Point> out;
        for (const Piece& piece : f.game->puzzle.pieces) out.push_back({piece.x, piece.y});
        return out;
    }();

    // Next, to the lost one: told, asked; cancelled, nothing moves.
    const std::size_t requests = f.dialogs.fileRequests.size();
    QTest::mouseClick(f.button(1016), Qt::LeftButton);
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_EQ(f.dialogs.messages[0].text, QStringLiteral("Error reading file ") + f.pictures[1]);
    ASSERT_EQ(f.dialogs.fileRequests.size(), requests + 1);
    EXPECT_EQ(f.dialogs.fileRequests.back().defaultSuffix, QStringLiteral("bmp"));
    EXPECT_EQ(f.game->collection.currentIndex(), 0);
    ASSERT_TRUE(f.game->puzzle.made);
    EXPECT_EQ(f.game->puzzle.pieces[0].x, inPlay[0].x);
    EXPECT_EQ(f.game->puzzle.pieces[0].y, inPlay[0].y);
    EXPECT_EQ(f.game->picture.pixelWidth, 100);

    // Found in the dialog: shown with the entry's settings, and saved with the collection.
    const QString found = f.MakePicture(130, 90, "BMP", QStringLiteral("found"));
    f.dialogs.paths.push_back(found);
    QTest::mouseClick(f.button(1016), Qt::LeftButton);
    EXPECT_EQ(f.game->collection.currentIndex(), 1);
    EXPECT_EQ(f.ShownPicture(), found);
    EXPECT_EQ(f.game->settings.columns, 5);
    EXPECT_FALSE(f.game->puzzle.made);
    QTest::mouseClick(f.button(1011), Qt::LeftButton);
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const ParsedCollection parsed = ParseCollection(saved.readAll());
    ASSERT_EQ(parsed.entries.size(), 3u);
    EXPECT_EQ(parsed.entries[0].picturePath, beside);
    EXPECT_EQ(parsed.entries[1].picturePath, found);
    EXPECT_EQ(parsed.entries[2].picturePath, f.pictures[2]);
}

}  // namespace
