#include "app_fixture.h"

#include "app/progress_watch.h"
#include "app/status_line.h"
#include "app/tray_window.h"
#include "model/grouping.h"
#include "model/invariants.h"
#include "model/puzzle_file.h"
#include "model/tray_contents.h"
#include "play/carry.h"
#include "play/render.h"
#include "support/file_bytes.h"

#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>

#include "support/qt_wait.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

struct PieceState {
    int x, y, level, trayId, groupId;
    bool set, grouped;
    EdgeKind top, bottom, right, left;
    friend bool operator==(const PieceState&, const PieceState&) = default;
};

std::vector<PieceState> StateOf(const Puzzle& p)
{
    std::vector<PieceState> out;
    for (const Piece& q : p.pieces)
        out.push_back({q.x, q.y, q.level, q.holder->id, q.groupId, q.set, q.grouped, q.topEdge, q.bottomEdge, q.rightEdge,
                       q.leftEdge});
    return out;
}

// A made 10 x 10 puzzle (jigsaw unless told) with a set piece, a group, and a tray holding a piece.
struct SavedApp : AppFixture {
    explicit SavedApp(PieceStyle style = PieceStyle::Jigsaw)
    {
        Start();
        game->shell.pieceStyle = style;
        AnswerDimensions(300, 200, 10, 10);
        OpenPicture(MakePicture(300, 200));
        QTest::mouseClick(button(1003), Qt::LeftButton);
        EXPECT_TRUE(game->puzzle.made);
        Puzzle& p = game->puzzle;
        Piece& set = p.pieces[55];
        set.MoveTo(set.homeX, set.homeY, Redraw::No);
        set.set = true;
        p.pieces[1].MoveTo(p.pieces[0].x + p.pieces[1].homeX - p.pieces[0].homeX,
                           p.pieces[0].y + p.pieces[1].homeY - p.pieces[0].homeY, Redraw::No);
        AddToGroup(p, p.CreateGroup(0, nullptr), std::array{0, 1});
        PutInNewTray(42, {10, 12});
        BringToTop(p, 7);
        RedrawArea(p, {0, 0, p.board.visibleWidth, p.board.visibleHeight}, p.board, Refresh::Now);
        EXPECT_EQ(CheckPuzzleInvariants(p), "");
    }
};

// Saves the puzzle in play through Save As under `name` in the fixture's folder; answers
// the path and the bytes written.
std::pair<QString, QByteArray> SaveAs(SavedApp& f, const QString& name)
{
    const QString path = f.dir.filePath(name);
    f.dialogs.paths.push_back(path);
    f.action(cmd::kSavePuzzleAs)->trigger();
    return {path, ReadBytes(path)};
}

TEST(PuzzleFiles, SavedAndReadBackExactlyAsItWas)
{
    SavedApp f;
    Puzzle& p = f.game->puzzle;
    const QString path = f.dir.filePath(QStringLiteral("Puz/mine.fpp"));
    f.dialogs.paths.push_back(path);
    f.action(cmd::kSavePuzzleAs)->trigger();
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(p.fileName, path.toStdString());
    const auto before = StateOf(p);
    const int lastGroup = p.lastGroupId;
    const int groupId = p.groups.front().id;
    const Tray& trayBefore = p.trays.front();
    const int trayWidth = trayBefore.visibleWidth;

    // Something else in play, then the file opened through the dialog.
    QTest::mouseClick(f.button(1003), Qt::LeftButton);
    ASSERT_TRUE(p.groups.empty());
    f.dialogs.paths.push_back(path);
    QTest::mouseClick(f.button(1001), Qt::LeftButton);
    EXPECT_TRUE(f.dialogs.messages.empty());
    ASSERT_TRUE(p.made);
    EXPECT_EQ(StateOf(p), before);
    EXPECT_EQ(p.groupCount(), 1);
    EXPECT_EQ(p.groups.front().id, groupId);
    ASSERT_EQ(p.trayCount(), 1);
    EXPECT_EQ(p.trays.front().visibleWidth, trayWidth);
    EXPECT_EQ(p.pieces[42].holder, &p.trays.front());
    EXPECT_EQ(p.fileName, path.toStdString());
    EXPECT_EQ(CheckPuzzleInvariants(p), "");
    EXPECT_EQ(p.CreateGroup(0, nullptr), lastGroup + 1);
    EXPECT_EQ(f.game->settings.style, PieceStyle::Jigsaw);  // the next Make cuts jigsaw pieces
    // The recent puzzles list it.
    EXPECT_EQ(f.game->shell.recentPuzzles.entries[0], path);
}

TEST(PuzzleFiles, SimpleInterfaceNamesTheFileAfterThePicture)
{
    SavedApp f;
    f.action(cmd::kSimpleInterface)->trigger();
    EXPECT_FALSE(f.button(1001)->isEnabled());  // nothing saved yet for this picture
    QTest::mouseClick(f.button(1002), Qt::LeftButton);
    const QString automatic = QDir::currentPath() + QStringLiteral("/Puz/picture.fpp");
    EXPECT_TRUE(QFileInfo::exists(automatic));
    EXPECT_TRUE(f.dialogs.fileRequests.size() == 1);  // only the picture's, no save dialog
    EXPECT_TRUE(f.button(1001)->isEnabled());
    const auto before = StateOf(f.game->puzzle);
    QTest::mouseClick(f.button(1003), Qt::LeftButton);
    QTest::mouseClick(f.button(1001), Qt::LeftButton);
    EXPECT_EQ(StateOf(f.game->puzzle), before);
}

TEST(PuzzleFiles, SavingOverAFileAsksFirst)
{
    SavedApp f;
    const QString path = f.dir.filePath(QStringLiteral("taken.fpp"));
    QFile taken(path);
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("keep me");
    taken.close();
    for (MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Cancel}) {
        f.dialogs.paths.push_back(path);
        f.dialogs.answers.push_back(answer);
        f.action(cmd::kSavePuzzleAs)->trigger();
        QFile check(path);
        ASSERT_TRUE(check.open(QIODevice::ReadOnly));
        EXPECT_EQ(check.readAll(), QByteArray("keep me"));
    }
    f.dialogs.paths.push_back(path);
    f.dialogs.answers.push_back(MessageAnswer::Yes);
    f.action(cmd::kSavePuzzleAs)->trigger();
    EXPECT_GT(QFileInfo(path).size(), 1000);
    EXPECT_EQ(f.dialogs.messages.back().text, QStringLiteral("File already exists. Do you want to override it?"));
}

TEST(PuzzleFiles, AFailedSaveIsReportedAndDestroysNothing)
{
    SavedApp f;
    const QString path = f.dir.filePath(QStringLiteral("no/such/folder/x.fpp"));
    f.dialogs.paths.push_back(path);
    f.action(cmd::kSavePuzzleAs)->trigger();
    ASSERT_FALSE(f.dialogs.messages.empty());
    EXPECT_EQ(f.dialogs.messages.back().text, QStringLiteral("Unable to save file"));
    EXPECT_EQ(f.dialogs.messages.back().caption, QStringLiteral("File error"));
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(PuzzleFiles, UnreadableFilesAreReportedAndKeepThePuzzleInPlay)
{
    SavedApp f;
    const auto before = StateOf(f.game->puzzle);
    struct Case {
        const char* name;
        QByteArray bytes;  // empty name: the file does not exist
        const char* message;
        bool withPath;
    };
    QByteArray damaged = "v001.0";
    damaged.append('\0');
    damaged.append(QByteArray(52, '\xFF'));  // negative counts everywhere
    const Case cases[] = {
        {"wrong.fpp", QByteArray("v002.0\0", 7) + QByteArray(52, '\0'), "File saved with a different version. Cannot be read.", false},
        {"empty.fpp", QByteArray(), "File saved with a different version. Cannot be read.", false},
        {"damaged.fpp", damaged, "Error reading file ", true},
        {"magic.fpp", QByteArray("v001.0\0", 7), "Error reading file ", true},
        {"", QByteArray(), "Error reading file ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = f.dir.filePath(QString::fromLatin1(*c.name ? c.name : "missing.fpp"));
        if (*c.name) {
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(c.bytes);
        }
        f.dialogs.messages.clear();
        f.window->ReadPuzzleFile(path);
        ASSERT_EQ(f.dialogs.messages.size(), 1u);
        EXPECT_EQ(f.dialogs.messages[0].text, QString::fromUtf8(c.message) + (c.withPath ? path : QString()));
        EXPECT_EQ(f.dialogs.messages[0].caption, QStringLiteral("File error"));
        EXPECT_TRUE(f.game->puzzle.made);
        EXPECT_EQ(StateOf(f.game->puzzle), before);
    }
}

TEST(PuzzleFiles, AFileCutShortInsideThePiecesIsReadAsFarAsItGoes)
{
    for (const PieceStyle style : {PieceStyle::Jigsaw, PieceStyle::Rectangles}) {
        SCOPED_TRACE(style == PieceStyle::Jigsaw ? "jigsaw" : "rectangles");
        SavedApp f(style);
        ASSERT_EQ(f.game->puzzle.style, style);
        const QByteArray bytes = SaveAs(f, QStringLiteral("whole.fpp")).second;
        const QString cut = f.dir.filePath(QStringLiteral("cut.fpp"));
        WriteFile(cut, bytes.left(bytes.size() - 44 * 3 - 20));  // the last 3 pieces and part of a fourth
        const auto saved = StateOf(f.game->puzzle);
        f.dialogs.messages.clear();
        EXPECT_EQ(f.window->ReadPuzzleFile(cut), 0);
        ASSERT_EQ(f.dialogs.messages.size(), 1u);
        EXPECT_EQ(f.dialogs.messages[0].text, QStringLiteral("Error reading file "));
        const Puzzle& p = f.game->puzzle;
        ASSERT_EQ(p.style, style);
        const auto read = StateOf(p);
        for (int i = 0; i < 96; ++i) {
            EXPECT_EQ(read[static_cast<std::size_t>(i)].x, saved[static_cast<std::size_t>(i)].x) << i;
            EXPECT_EQ(read[static_cast<std::size_t>(i)].level, saved[static_cast<std::size_t>(i)].level) << i;
        }
        // The pieces not read are cut too, filling their boxes, so they can be seen and taken.
        for (int i = 96; i < 100; ++i) {
            const Piece& piece = p.pieces[static_cast<std::size_t>(i)];
            EXPECT_EQ(piece.region.boundingRect(), piece.GetBounds()) << i;
        }
        EXPECT_EQ(CheckPuzzleInvariants(p), "");  // the z-order is still a permutation
    }
}

TEST(PuzzleFiles, APieceStoredInvisibleIsShownAgain)
{
    // Pieces are hidden only while carried, so a file never means to keep one out of sight:
    // the board's top piece 7 and the tray's piece 42, stored with visible 0, are drawn.
    SavedApp f;
    auto [path, bytes] = SaveAs(f, QStringLiteral("hidden.fpp"));
    const int pieces = static_cast<int>(bytes.size()) - 44 * f.game->puzzle.pieceCount;
    for (int i : {7, 42}) bytes[pieces + 44 * i + 41] = '\0';
    WriteFile(path, bytes);
    QTest::mouseClick(f.button(1003), Qt::LeftButton);  // something else in play
    f.dialogs.paths.push_back(path);
    QTest::mouseClick(f.button(1001), Qt::LeftButton);
    const Puzzle& p = f.game->puzzle;
    ASSERT_TRUE(p.made);
    ASSERT_TRUE(f.dialogs.messages.empty());
    for (int i : {7, 42}) {
        const Piece& piece = p.pieces[static_cast<std::size_t>(i)];
        const Surface& holder = i == 42 ? p.trays.front().surfaceDC : f.game->shell.boardSurface;
        const Rect body = piece.GetBounds({.withoutKnobs = true});
        const int u = (body.left + body.right) / 2, v = (body.top + body.bottom) / 2;
        EXPECT_EQ(holder.pixel(piece.x + u, piece.y + v), f.game->picture.fullDC.pixel(piece.pictureX + u, piece.pictureY + v))
            << i;
    }
}

// tests/fixtures/six_by_four.fpp, written by PuzzleFileFixture.Write below, holds a 6 x 4
// jigsaw puzzle of a 240 x 160 picture named by the relative path "six_by_four.bmp", which is
// looked for in the folder the program starts in: pieces 0 and 11 set at home, pieces 7 and 8
// joined on the board, the rest loose; tray 1 at a place of its own holding the group 13, 14
// and the single piece 20; tray 2 closed; tray 3 minimised holding piece 23. It guards the
// file's bytes against changes of the records behind it: read and saved again, it must come
// out the same. Written anew (the loose pieces then lie elsewhere, as Make scatters them),
// from the source folder after a build, by
//   QUILLOMAR_WRITE_FIXTURE=$PWD/tests/fixtures/six_by_four.fpp build/tests/app/test_app --gtest_filter=PuzzleFileFixture.Write
const QString kFixture = QStringLiteral(QUILLOMAR_FIXTURES "/six_by_four.fpp");
const QString kFixturePicture = QStringLiteral("six_by_four.bmp");

// Lays the pieces out as they lie at home beside each other, the first with its box at `at`,
// in `tray` or on the board, and joins them when there are several.
void LayOut(Puzzle& p, const std::vector<int>& pieces, Point at, Tray* tray = nullptr)
{
    const Piece& first = p.piece(pieces.front());
    for (int i : pieces) {
        Piece& q = p.piece(i);
        if (tray != nullptr) {
            q.holder = tray;
            p.AddPieceToTray(tray->id, i);
        }
        q.MoveTo(at.x + q.homeX - first.homeX, at.y + q.homeY - first.homeY, Redraw::No);
    }
    if (pieces.size() > 1) AddToGroup(p, p.CreateGroup(0, tray), pieces);
}

TrayFrame* TrayWindow(const AppFixture& f, int id)
{
    return f.window->board().findChild<TrayFrame*>(QStringLiteral("tray%1").arg(id));
}

TEST(PuzzleFileFixture, Write)
{
    const QString out = qEnvironmentVariable("QUILLOMAR_WRITE_FIXTURE");
    if (out.isEmpty()) GTEST_SKIP() << "writes the fixture only when QUILLOMAR_WRITE_FIXTURE names the file";
    AppFixture f;
    f.Start();
    f.MakePicture(240, 160, "BMP", QStringLiteral("six_by_four"));
    f.AnswerDimensions(240, 160, 6, 4);
    f.OpenPicture(kFixturePicture);
    QTest::mouseClick(f.button(1003), Qt::LeftButton);
    Puzzle& p = f.game->puzzle;
    ASSERT_TRUE(p.made);
    for (int i : {0, 11}) {
        p.piece(i).MoveTo(p.piece(i).homeX, p.piece(i).homeY, Redraw::No);
        p.piece(i).set = true;
    }
    LayOut(p, {7, 8}, {480, 300});
    for (int i = 0; i < 3; ++i) QTest::mouseClick(f.button(1008), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(TrayWindow(f, 2)->close());
    TrayWindow(f, 1)->setGeometry(120, 300, 280, 220);
    QCoreApplication::processEvents();
    LayOut(p, {13, 14}, {10, 10}, &p.trays.front());
    LayOut(p, {20}, {160, 90}, &p.trays.front());
    LayOut(p, {23}, {10, 10}, &p.trays.back());
    TrayWindow(f, 3)->showMinimized();
    QCoreApplication::processEvents();
    ASSERT_EQ(CheckPuzzleInvariants(p), "");
    QFile::remove(out);
    f.dialogs.paths.push_back(out);
    f.action(cmd::kSavePuzzleAs)->trigger();
    EXPECT_TRUE(f.dialogs.messages.empty());
}

TEST(PuzzleFileFixture, ReadAndSavedAgainComesOutByteForByte)
{
    AppFixture f;
    f.Start();
    f.MakePicture(240, 160, "BMP", QStringLiteral("six_by_four"));  // where the file says it is
    const QByteArray fixture = ReadBytes(kFixture);
    const QString path = f.dir.filePath(QStringLiteral("six_by_four.fpp"));
    WriteFile(path, fixture);
    f.dialogs.paths.push_back(path);
    QTest::mouseClick(f.button(1001), Qt::LeftButton);
    const Puzzle& p = f.game->puzzle;
    ASSERT_TRUE(p.made);
    EXPECT_TRUE(f.dialogs.messages.empty());
    EXPECT_EQ(f.game->picture.pixelWidth, 240);  // the picture was found and cut
    QCoreApplication::processEvents();              // the trays' windows settle

    // The trays come back with their ids, placements and windows as the file has them: 1 in
    // its place, 3 minimised.
    const ParsedPuzzleFile parsed = ParsePuzzleFile(fixture);
    ASSERT_EQ(parsed.trays.size(), 2u);
    EXPECT_EQ(parsed.trays[1].placement.showCmd, 2);
    ASSERT_EQ(p.trayCount(), 2);
    EXPECT_EQ(p.lastTrayId, 3);
    auto tray = p.trays.begin();
    for (const TrayFileRecord& record : parsed.trays) {
        SCOPED_TRACE(record.id);
        EXPECT_EQ(tray->id, record.id);
        EXPECT_EQ(std::memcmp(&tray->placement, &record.placement, sizeof(WindowPlacement)), 0);
        const TrayFrame* frame = TrayWindow(f, record.id);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->isMinimized(), record.placement.showCmd == 2);
        if (!frame->isMinimized()) {
            EXPECT_EQ(frame->pos(), QPoint(record.left, record.top));
            EXPECT_EQ(frame->view().viewport()->size(), QSize(record.visibleWidth, record.visibleHeight));
        }
        ++tray;
    }

    QTest::mouseClick(f.button(1002), Qt::LeftButton);  // Save, to the file read
    EXPECT_EQ(ReadBytes(path), fixture);
}

TEST(PuzzleFiles, TheTimePlayedGoesWithTheFileAndABadBlockCostsOnlyItself)
{
    SavedApp f;
    Puzzle& p = f.game->puzzle;
    f.window->activateWindow();
    ASSERT_TRUE(WaitFor([&] { return f.window->isActiveWindow(); }));
    f.clock.now += std::chrono::seconds{75};
    const auto [path, timed] = SaveAs(f, QStringLiteral("timed.fpp"));
    const QByteArray block("TIME\x04\0\0\0\x4B\0\0\0", 12);  // 75 seconds
    ASSERT_TRUE(timed.endsWith(block));
    const QByteArray pieces = timed.first(timed.size() - block.size());
    const auto before = StateOf(p);

    struct Case {
        const char* name;
        QByteArray bytes;
        int seconds;
    };
    const Case cases[] = {
        {"with its time", timed, 75},
        {"without the block", pieces, 0},
        {"a block past the end", pieces + QByteArray("TIME\x40\0\0\0\x4B\0\0\0", 12), 0},
        {"a time of the wrong size", pieces + QByteArray("TIME\x02\0\0\0\x4B\0", 10), 0},
        {"an unknown block, then the time", pieces + QByteArray("WHAT\x01\0\0\0?", 9) + block, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(path, c.bytes);
        QTest::mouseClick(f.button(1003), Qt::LeftButton);  // something else in play first
        f.clock.now += std::chrono::seconds{4};
        ASSERT_EQ(f.window->progress().SecondsPlayed(), 4);
        f.dialogs.messages.clear();
        f.dialogs.paths.push_back(path);
        QTest::mouseClick(f.button(1001), Qt::LeftButton);
        EXPECT_TRUE(f.dialogs.messages.empty());
        ASSERT_TRUE(p.made);
        EXPECT_EQ(StateOf(p), before);
        EXPECT_EQ(f.window->progress().SecondsPlayed(), c.seconds);
        EXPECT_EQ(f.window->progress().statusLine().texts().back(), QStringLiteral("Time played: ") + PlayTimeText(c.seconds));
        // Played on from there, and saved with the time it has now.
        f.clock.now += std::chrono::seconds{10};
        QTest::mouseClick(f.button(1002), Qt::LeftButton);
        EXPECT_EQ(ParsePuzzleFile(ReadBytes(path)).secondsPlayed, c.seconds + 10);
    }
}

TEST(PuzzleFiles, ATrayWithScrollBarsComesBackTheSameTimeAfterTime)
{
    SavedApp f;
    Puzzle& p = f.game->puzzle;
    const QString path = f.dir.filePath(QStringLiteral("Puz/bars.fpp"));
    TrayFrame* frame = f.window->board().findChild<TrayFrame*>(QStringLiteral("tray1"));
    ASSERT_NE(frame, nullptr);
    frame->setGeometry(200, 300, 400, 300);
    QCoreApplication::processEvents();
    // Its content reaches past the view both ways, so both bars show.
    Tray& tray = p.trays.front();
    Resize(tray, tray.visibleWidth + 90, tray.visibleHeight + 70, VisibleSize::Keep);
    QCoreApplication::processEvents();
    ASSERT_TRUE(tray.hScrollShown && tray.vScrollShown);
    const QRect window = frame->geometry();
    const QSize client(tray.visibleWidth, tray.visibleHeight);
    f.dialogs.paths.push_back(path);
    f.action(cmd::kSavePuzzleAs)->trigger();
    const QByteArray first = ReadBytes(path);

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        f.dialogs.paths.push_back(path);
        QTest::mouseClick(f.button(1001), Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(p.trayCount(), 1);
        frame = static_cast<TrayWindowOwner&>(*p.trays.front().windowHandle).frame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->geometry(), window);
        EXPECT_EQ(QSize(p.trays.front().visibleWidth, p.trays.front().visibleHeight), client);
        EXPECT_EQ(frame->view().viewport()->size(), client);
        QTest::mouseClick(f.button(1002), Qt::LeftButton);  // saved again, to the file read
        EXPECT_EQ(ReadBytes(path), first);
    }
}

// The colour of the topmost piece's middle on the board against the same spot of the picture:
// the puzzle shown was cut from that picture.
bool CutFromPicture(const AppFixture& f)
{
    const Puzzle& p = f.game->puzzle;
    const Piece& piece = p.piece(p.order.back());
    const Rect body = piece.GetBounds({.withoutKnobs = true});
    const int u = (body.left + body.right) / 2, v = (body.top + body.bottom) / 2;
    return f.game->shell.boardSurface.pixel(piece.x + u, piece.y + v) ==
           f.game->picture.fullDC.pixel(piece.pictureX + u, piece.pictureY + v);
}

TEST(PuzzleFiles, AMovedPictureIsFoundBesideThePuzzleFileOrTheCollection)
{
    struct Case {
        const char* what;
        const char* folder;  // where the picture went, beside the puzzle file or the collection
    };
    for (const Case c : {Case{"beside the puzzle file", "Puz"}, Case{"beside the collection", "Col"}}) {
        SCOPED_TRACE(c.what);
        SavedApp f;
        const auto [path, bytes] = SaveAs(f, QStringLiteral("Puz/moved.fpp"));
        const auto saved = StateOf(f.game->puzzle);
        // A collection saved in its own folder, and another picture's puzzle in play.
        QTest::mouseClick(f.button(1009), Qt::LeftButton);
        f.dialogs.paths.push_back(f.dir.filePath(QStringLiteral("Col/mine.fpc")));
        QTest::mouseClick(f.button(1011), Qt::LeftButton);
        f.AnswerDimensions(160, 120, 4, 3);
        f.OpenPicture(f.MakePicture(160, 120, "BMP", QStringLiteral("other")));
        QTest::mouseClick(f.button(1003), Qt::LeftButton);
        const QString moved = f.dir.filePath(QString::fromLatin1(c.folder) + QStringLiteral("/picture.bmp"));
        ASSERT_TRUE(QFile::rename(f.dir.filePath(QStringLiteral("picture.bmp")), moved));

        f.dialogs.messages.clear();
        f.dialogs.paths.push_back(path);
        QTest::mouseClick(f.button(1001), Qt::LeftButton);
        EXPECT_TRUE(f.dialogs.messages.empty());
        ASSERT_TRUE(f.game->puzzle.made);
        EXPECT_EQ(f.game->picture.pixelWidth, 300);
        ASSERT_EQ(StateOf(f.game->puzzle), saved);
        EXPECT_TRUE(CutFromPicture(f));
        // Saved again, the file names the picture where it now is.
        QTest::mouseClick(f.button(1002), Qt::LeftButton);
        EXPECT_EQ(ParsePuzzleFile(ReadBytes(path)).picturePath, moved.toStdString());
    }
}

TEST(PuzzleFiles, APictureFoundNowhereIsAskedForAndACancelKeepsThePuzzleInPlay)
{
    SavedApp f;
    const auto [path, bytes] = SaveAs(f, QStringLiteral("Puz/lost.fpp"));
    const auto saved = StateOf(f.game->puzzle);
    const QString named = f.dir.filePath(QStringLiteral("picture.bmp"));
    const QString found = f.dir.filePath(QStringLiteral("elsewhere.bmp"));
    ASSERT_TRUE(QFile::rename(named, found));
    QTest::mouseClick(f.button(1003), Qt::LeftButton);  // the same picture cut anew: pieces elsewhere
    const auto inPlay = StateOf(f.game->puzzle);
    ASSERT_NE(inPlay, saved);

    // Cancelled: told, asked, and nothing changes.
    f.dialogs.messages.clear();
    const std::size_t requests = f.dialogs.fileRequests.size();
    f.dialogs.paths.push_back(path);
    QTest::mouseClick(f.button(1001), Qt::LeftButton);
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_EQ(f.dialogs.messages[0].text, QStringLiteral("Error reading file ") + named);
    EXPECT_EQ(f.dialogs.messages[0].caption, QStringLiteral("File error"));
    ASSERT_EQ(f.dialogs.fileRequests.size(), requests + 2);  // the puzzle's dialog, then the picture's
    const FileDialogRequest& asked = f.dialogs.fileRequests.back();
    EXPECT_FALSE(asked.save);
    EXPECT_EQ(asked.defaultSuffix, QStringLiteral("bmp"));
    EXPECT_TRUE(f.game->puzzle.made);
    EXPECT_EQ(StateOf(f.game->puzzle), inPlay);
    EXPECT_TRUE(CutFromPicture(f));
    EXPECT_EQ(f.game->shell.recentPuzzles.count, 1);  // only the file saved before

    // Found in the dialog: the puzzle opens with it, and the next save names it.
    f.dialogs.messages.clear();
    f.dialogs.paths.push_back(path);
    f.dialogs.paths.push_back(found);
    QTest::mouseClick(f.button(1001), Qt::LeftButton);
    EXPECT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_EQ(StateOf(f.game->puzzle), saved);
    QTest::mouseClick(f.button(1002), Qt::LeftButton);
    EXPECT_EQ(ParsePuzzleFile(ReadBytes(path)).picturePath, found.toStdString());
}

TEST(PuzzleFiles, AFrameFromAnotherScreenLiesInsideTheBoard)
{
    SavedApp f;
    const auto [path, bytes] = SaveAs(f, QStringLiteral("Puz/here.fpp"));
    const Puzzle& p = f.game->puzzle;
    const ShellState& shell = f.game->shell;
    const Point session{p.originX, p.originY};
    const auto saved = StateOf(p);
    const QSize board = f.window->board().size();
    struct Case {
        const char* what;
        Point by;                // how far the file's frame and board pieces lie from this session's
        bool keepsFilesOrigin;   // the frame fits where the file has it
    };
    const Case cases[] = {
        {"a larger screen", {1000, 600}, false},
        {"a smaller screen", {-100, -50}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParsedPuzzleFile file = ParsePuzzleFile(bytes);
        file.header.frameX += c.by.x;
        file.header.frameY += c.by.y;
        for (PieceFileRecord& record : file.pieces) {
            if (record.trayId != 0) continue;
            record.x += c.by.x;
            record.y += c.by.y;
        }
        // A loose piece that lay at the far top left of that screen.
        file.pieces[3].x = 50 + c.by.x;
        file.pieces[3].y = shell.boardTop + 5 + c.by.y;
        const QString moved = f.dir.filePath(QStringLiteral("Puz/there.fpp"));
        WriteFile(moved, EncodePuzzleFile(file));
        f.dialogs.paths.push_back(moved);
        QTest::mouseClick(f.button(1001), Qt::LeftButton);
        ASSERT_TRUE(p.made);
        EXPECT_TRUE(f.dialogs.messages.empty());

        const Point expected = c.keepsFilesOrigin ? Point{session.x + c.by.x, session.y + c.by.y} : session;
        EXPECT_EQ(Point(p.originX, p.originY), expected);
        EXPECT_GE(p.originX, shell.boardLeft);
        EXPECT_GE(p.originY, shell.boardTop);
        EXPECT_LE(p.originX + p.frameVisibleWidth, board.width());
        EXPECT_LE(p.originY + p.frameVisibleHeight, board.height());
        // Everything on the board kept its place against the frame, the tray's piece its own;
        // only what the frame's move would leave wholly off the board came back onto it.
        const Point shift{expected.x - session.x, expected.y - session.y};
        auto placedAt = [&](std::size_t i) {
            const bool inTray = saved[i].trayId != 0;
            if (i == 3) return Point{50 + shift.x, shell.boardTop + 5 + shift.y};
            return Point{saved[i].x + (inTray ? 0 : shift.x), saved[i].y + (inTray ? 0 : shift.y)};
        };
        // Where a piece would lie had nothing been gathered: alone, or with its whole group.
        auto there = [&](std::size_t i) {
            Rect box;
            for (std::size_t j = 0; j < saved.size(); ++j) {
                const bool together = j == i || (saved[i].groupId != 0 && saved[j].groupId == saved[i].groupId);
                if (!together) continue;
                const Piece& member = p.pieces[j];
                const Point at = placedAt(j);
                box.unite(member.GetBounds({.atPosition = true}).translated(at.x - member.x, at.y - member.y));
            }
            return box;
        };
        for (std::size_t i = 0; i < saved.size(); ++i) {
            SCOPED_TRACE(i);
            const Piece& piece = p.pieces[i];
            const bool inTray = saved[i].trayId != 0;
            const Point placed = placedAt(i);
            const Rect now = piece.GetBounds({.atPosition = true});
            const Rect would = there(i);
            if (!inTray && (would.right <= shell.boardLeft || would.bottom <= shell.boardTop)) {
                EXPECT_GE(now.left, shell.boardLeft);
                EXPECT_GE(now.top, shell.boardTop);
            } else {
                EXPECT_EQ(Point(piece.x, piece.y), placed);
            }
        }
        EXPECT_TRUE(p.pieces[55].set);
        EXPECT_EQ(Point(p.pieces[55].x, p.pieces[55].y), Point(p.pieces[55].homeX, p.pieces[55].homeY));

        // The next Make lays its frame out where this window does.
        QTest::mouseClick(f.button(1003), Qt::LeftButton);
        EXPECT_EQ(Point(p.originX, p.originY), session);
        f.dialogs.paths.push_back(path);  // back to the puzzle as saved, for the next case
        QTest::mouseClick(f.button(1001), Qt::LeftButton);
    }
}

}  // namespace

namespace {

TEST(PuzzleFiles, ALinkNeverLeadsASaveOutOfItsFolder)
{
    SavedApp f;
    // Outside the puzzle folder, a file of the player's that a link in Puz/ points at.
    const QString outside = f.dir.filePath(QStringLiteral("diary.txt"));
    WriteFile(outside, "dear diary");
    const QString automatic = QDir::currentPath() + QStringLiteral("/Puz/picture.fpp");
    ASSERT_TRUE(QFile::link(outside, automatic));

    // The Simple interface's save does not write through the link: it asks for a name instead.
    f.action(cmd::kSimpleInterface)->trigger();
    const std::size_t asked = f.dialogs.fileRequests.size();
    QTest::mouseClick(f.button(1002), Qt::LeftButton);  // the dialog is cancelled
    ASSERT_EQ(f.dialogs.fileRequests.size(), asked + 1);
    EXPECT_TRUE(f.dialogs.fileRequests.back().save);
    EXPECT_EQ(ReadBytes(outside), QByteArray("dear diary"));

    // Chosen by name, even when it leads nowhere, a link is asked about and then replaced itself.
    const QString dangling = f.dir.filePath(QStringLiteral("Puz/gone.fpp"));
    ASSERT_TRUE(QFile::link(f.dir.filePath(QStringLiteral("nowhere/x.fpp")), dangling));
    for (const QString& link : {automatic, dangling}) {
        SCOPED_TRACE(link.toStdString());
        f.dialogs.messages.clear();
        f.dialogs.paths.push_back(link);
        f.dialogs.answers.push_back(MessageAnswer::Yes);
        f.action(cmd::kSavePuzzleAs)->trigger();
        ASSERT_EQ(f.dialogs.messages.size(), 1u);
        EXPECT_EQ(f.dialogs.messages[0].text, QStringLiteral("File already exists. Do you want to override it?"));
        EXPECT_FALSE(QFileInfo(link).isSymLink());
        EXPECT_TRUE(ParsePuzzleFile(ReadBytes(link)).status == PuzzleFileStatus::Read);
    }
    EXPECT_EQ(ReadBytes(outside), QByteArray("dear diary"));
    EXPECT_FALSE(QFileInfo::exists(f.dir.filePath(QStringLiteral("nowhere"))));
}

}  // namespace

// Trays read from a file come back as they were left, and as if opened one by one: each in
// its place and state, stacked in the file's order with the minimised ones below, the
// newest active, and every one taking the pointer.
TEST(PuzzleFiles, SeveralTraysComeBackStackedInTheirOrderWithTheNewestActive)
{
    SavedApp f;
    Puzzle& p = f.game->puzzle;
    QMdiArea& board = f.window->board();
    for (int i = 0; i < 4; ++i) QTest::mouseClick(f.button(1008), Qt::LeftButton);
    const QList<QMdiSubWindow*> made = board.subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(made.size(), 5);
    for (int i = 0; i < 5; ++i) made[i]->setGeometry(20 + 30 * i, 90 + 20 * i, 200 + 10 * i, 150 + 5 * i);
    made[2]->showMinimized();
    made[4]->showMaximized();
    made[1]->raise();  // the stacking in play is not kept: the file's order is
    QCoreApplication::processEvents();
    std::vector<QRect> placed;
    for (QMdiSubWindow* w : made) placed.push_back(w->geometry());
    const QString path = f.dir.filePath(QStringLiteral("Puz/trays.fpp"));
    f.dialogs.paths.push_back(path);
    f.action(cmd::kSavePuzzleAs)->trigger();

    QTest::mouseClick(f.button(1003), Qt::LeftButton);
    f.dialogs.paths.push_back(path);
    QTest::mouseClick(f.button(1001), Qt::LeftButton);
    ASSERT_TRUE(f.dialogs.messages.empty());
    ASSERT_EQ(p.trayCount(), 5);
    // The windows of the puzzle before are on their way out, hidden.
    const auto shown = [&](QMdiArea::WindowOrder order) {
        QStringList names;
        for (QMdiSubWindow* w : board.subWindowList(order))
            if (w->isVisible()) names << w->objectName();
        return names.join(QLatin1Char(' ')).toStdString();
    };
    EXPECT_EQ(shown(QMdiArea::CreationOrder), "tray1 tray2 tray3 tray4 tray5");
    EXPECT_EQ(shown(QMdiArea::StackingOrder), "tray3 tray1 tray2 tray4 tray5");
    EXPECT_EQ(shown(QMdiArea::ActivationHistoryOrder), "tray1 tray2 tray3 tray4 tray5");
    ASSERT_NE(board.activeSubWindow(), nullptr);
    EXPECT_EQ(board.activeSubWindow()->objectName(), QStringLiteral("tray5"));
    int i = 0;
    for (const Tray& tray : p.trays) {
        SCOPED_TRACE(i + 1);
        const TrayFrame* frame = static_cast<TrayWindowOwner&>(*tray.windowHandle).frame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->windowTitle(), TrayTitle(i + 1, 0));
        EXPECT_EQ(frame->isMinimized(), i == 2);
        EXPECT_EQ(frame->isMaximized(), i == 4);
        EXPECT_EQ(frame->geometry(), placed[static_cast<std::size_t>(i)]);
        ++i;
    }

    // Tray 1 takes a click: its piece is picked up.
    const Piece& kept = p.pieces[42];
    ASSERT_EQ(kept.holder, &p.trays.front());
    const Rect body = kept.GetBounds({.withoutKnobs = true});
    QWidget* client = static_cast<TrayWindowOwner&>(*p.trays.front().windowHandle).frame()->view().viewport();
    QTest::mouseClick(client, Qt::LeftButton, Qt::NoModifier,
                      QPoint(kept.x + (body.left + body.right) / 2, kept.y + (body.top + body.bottom) / 2));
    EXPECT_TRUE(f.game->play.carrying);
}
