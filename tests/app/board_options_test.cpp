#include "app_fixture.h"

#include "app/tray_window.h"
#include "model/grouping.h"
#include "play/board_commands.h"
#include "play/carry.h"
#include "play/render.h"

#include <QMdiSubWindow>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

// Answers the size and pieces dialogs as AnswerDimensions does, choosing plain rectangles in
// the pieces dialog; `knobsOffered` records whether each pieces dialog came up with the
// classic pieces chosen.
void AnswerWithRectangles(AppFixture& f, int w, int h, int columns, int rows, std::vector<bool>& knobsOffered)
{
    f.AnswerDimensions(w, h, columns, rows);
    f.dialogs.onDialog = [answer = f.dialogs.onDialog, &knobsOffered](QDialog& dialog) {
        if (auto* rectangles = dialog.findChild<QRadioButton*>(QStringLiteral("rectanglesButton"))) {
            knobsOffered.push_back(dialog.findChild<QRadioButton*>(QStringLiteral("knobsButton"))->isChecked());
            rectangles->click();
        }
        answer(dialog);
    };
}

void ExpectFlatEdges(const Puzzle& puzzle)
{
    EXPECT_EQ(puzzle.style, PieceStyle::Rectangles);
    for (const Piece& p : puzzle.pieces) {
        for (EdgeKind edge : {p.topEdge, p.bottomEdge, p.leftEdge, p.rightEdge}) EXPECT_EQ(edge, EdgeKind::Flat);
        EXPECT_EQ(p.GetBounds().width(), 60);  // no tab reaches out of the cell
    }
}

TEST(PieceStyle, RectanglesChosenInThePiecesDialogAreCutSavedReadAndRemembered)
{
    AppFixture f;
    f.Start();
    std::vector<bool> knobsOffered;
    AnswerWithRectangles(f, 240, 180, 4, 3, knobsOffered);
    f.OpenPicture(f.MakePicture(240, 180));
    QTest::mouseClick(f.button(1003), Qt::LeftButton);
    ASSERT_TRUE(f.game->puzzle.made);
    EXPECT_EQ(knobsOffered, std::vector<bool>{true});  // the classic pieces are the first choice
    ExpectFlatEdges(f.game->puzzle);
    EXPECT_EQ(f.settings.value(QStringLiteral("Options/Piece Style")).toString(), QStringLiteral("1"));

    const QString path = f.dir.filePath(QStringLiteral("Puz/plain.fpp"));
    f.dialogs.paths.push_back(path);
    f.action(cmd::kSavePuzzleAs)->trigger();
    std::vector<Point> saved;
    for (const Piece& p : f.game->puzzle.pieces) saved.push_back({p.x, p.y});
    auto expectSavedPuzzle = [&] {
        ASSERT_TRUE(f.game->puzzle.made);
        ExpectFlatEdges(f.game->puzzle);
        for (std::size_t i = 0; i < saved.size(); ++i) {
            EXPECT_EQ(f.game->puzzle.pieces[i].x, saved[i].x);
            EXPECT_EQ(f.game->puzzle.pieces[i].y, saved[i].y);
        }
    };
    f.window->OpenSavedPuzzle(path);
    expectSavedPuzzle();
    // Made again, it is cut as rectangles once more.
    QTest::mouseClick(f.button(1003), Qt::LeftButton);
    ExpectFlatEdges(f.game->puzzle);

    // The next run reads the file as rectangles and offers rectangles for the next picture.
    f.window.reset();
    f.game = std::make_unique<Game>();
    f.Start();
    f.window->OpenSavedPuzzle(path);
    expectSavedPuzzle();
    bool rectanglesOffered = false;
    f.dialogs.onDialog = [&](QDialog& dialog) {
        if (auto* rectangles = dialog.findChild<QRadioButton*>(QStringLiteral("rectanglesButton")))
            rectanglesOffered = rectangles->isChecked();
        dialog.reject();
    };
    f.OpenPicture(f.MakePicture(200, 100, "BMP", QStringLiteral("next")));
    EXPECT_TRUE(rectanglesOffered);
}

TEST(PieceStyle, ACollectionEntryKeepsItsStyleUntilTheCollectionIsReadAgain)
{
    AppFixture f;
    f.Start();
    QTest::mouseClick(f.button(1009), Qt::LeftButton);  // New Collection
    std::vector<bool> knobsOffered;
    AnswerWithRectangles(f, 240, 180, 4, 3, knobsOffered);
    f.dialogs.paths.push_back(f.MakePicture(240, 180, "BMP", QStringLiteral("plain")));
    QTest::mouseClick(f.button(1012), Qt::LeftButton);  // Add Image, rectangles chosen
    f.AnswerDimensions(200, 150, 4, 3);
    f.dialogs.paths.push_back(f.MakePicture(200, 150, "BMP", QStringLiteral("knobs")));
    // This entry is given knobs.
    f.dialogs.onDialog = [answer = f.dialogs.onDialog](QDialog& dialog) {
        if (auto* knobs = dialog.findChild<QRadioButton*>(QStringLiteral("knobsButton"))) knobs->click();
        answer(dialog);
    };
    QTest::mouseClick(f.button(1012), Qt::LeftButton);
    ASSERT_EQ(f.game->collection.count(), 2);

    QTest::mouseClick(f.button(1015), Qt::LeftButton);  // Previous Puzzle: the rectangles again
    QTest::mouseClick(f.button(1003), Qt::LeftButton);
    ExpectFlatEdges(f.game->puzzle);
    QTest::mouseClick(f.button(1016), Qt::LeftButton);  // Next Puzzle: knobs
    QTest::mouseClick(f.button(1003), Qt::LeftButton);
    EXPECT_EQ(f.game->puzzle.style, PieceStyle::Jigsaw);

    // The file keeps no style: read again, every entry is cut with knobs.
    const QString path = f.dir.filePath(QStringLiteral("Col/two.fpc"));
    f.dialogs.paths.push_back(path);
    f.action(cmd::kSaveCollectionAs)->trigger();
    f.window->OpenCollection(path);
    ASSERT_EQ(f.game->collection.count(), 2);
    for (const CollectionEntry& entry : f.game->collection.entries()) EXPECT_EQ(entry.style, PieceStyle::Jigsaw);
}

// A made 4 x 3 jigsaw puzzle of 80 x 80 cells.
struct BoardApp : AppFixture {
    BoardApp()
    {
        StartWithPuzzle(320, 240, 4, 3);
        EXPECT_TRUE(game->puzzle.made);
    }
    Puzzle& puzzle() const { return game->puzzle; }
    Piece& piece(int i) const { return puzzle().piece(i); }
    void RedrawBoard() const
    {
        RedrawArea(puzzle(), {0, 0, puzzle().board.visibleWidth, puzzle().board.visibleHeight}, puzzle().board,
                   Refresh::Now);
    }
    // The composite surface of a holder is what a fresh rebuild makes of it.
    void ExpectNoTrace(Holder& holder) const
    {
        const Surface shown = *holder.surface;
        RedrawArea(puzzle(), {0, 0, holder.visibleWidth, holder.visibleHeight}, holder, Refresh::Later);
        EXPECT_EQ(*holder.surface, shown) << "holder " << holder.id;
    }
};

TEST(EdgePieces, GatheringMovesExactlyTheLooseBorderPiecesOfTheBoardIntoOneNewTray)
{
    BoardApp f;
    Puzzle& p = f.puzzle();
    EXPECT_TRUE(f.action(cmd::kGatherEdgePieces)->isEnabled());
    // Piece 0 set, pieces 2 and 3 joined, piece 11 in a tray: none of them moves.
    f.piece(0).MoveTo(f.piece(0).homeX, f.piece(0).homeY, Redraw::No);
    f.piece(0).set = true;
    AddToGroup(p, p.CreateGroup(0, nullptr), std::vector{2, 3});
    QTest::mouseClick(f.button(1008), Qt::LeftButton);
    Tray& first = p.trays.front();
    f.piece(11).holder = &first;
    f.piece(11).MoveTo(5, 5, Redraw::No);
    first.contents.Add(11);
    f.RedrawBoard();

    struct Kept {
        int index;
        Point at;
        int holder;
    };
    std::vector<Kept> kept;
    for (int i : {0, 2, 3, 5, 6, 11}) kept.push_back({i, {f.piece(i).x, f.piece(i).y}, f.piece(i).holder->id});

    f.action(cmd::kGatherEdgePieces)->trigger();
    ASSERT_EQ(p.trayCount(), 2);
    Tray& edges = p.trays.back();
    const std::set<int> moved(edges.contents.begin(), edges.contents.end());
    EXPECT_EQ(moved, (std::set<int>{1, 4, 7, 8, 9, 10}));
    for (const Kept& k : kept) {
        EXPECT_EQ(f.piece(k.index).x, k.at.x) << k.index;
        EXPECT_EQ(f.piece(k.index).y, k.at.y) << k.index;
        EXPECT_EQ(f.piece(k.index).holder->id, k.holder) << k.index;
    }
    // Laid out apart from each other, inside the tray's content.
    for (int i : moved) {
        const Rect box = f.piece(i).GetBounds({.atPosition = true});
        EXPECT_EQ(f.piece(i).holder, &edges);
        EXPECT_GE(box.left, 0);
        EXPECT_GE(box.top, 0);
        EXPECT_LE(box.right, edges.contentWidth);
        EXPECT_LE(box.bottom, edges.contentHeight);
        for (int j : moved) {
            if (j == i) continue;
            EXPECT_FALSE(box.intersects(f.piece(j).GetBounds({.atPosition = true}))) << i << " " << j;
        }
    }
    EXPECT_EQ(edges.hScrollShown, edges.visibleWidth < edges.contentWidth);
    EXPECT_EQ(edges.vScrollShown, edges.visibleHeight < edges.contentHeight);
    f.ExpectNoTrace(p.board);
    f.ExpectNoTrace(edges);
    // No loose edge piece is left on the board: the command has nothing more to do.
    EXPECT_FALSE(f.action(cmd::kGatherEdgePieces)->isEnabled());
}

// The guide's pixel over white: about a fifth of the picture's colour, give or take rounding.
void ExpectGuide(Pixel shown, Pixel picture, Point at)
{
    for (int shift : {0, 8, 16}) {
        const double expected = 255 * 0.8 + ((picture >> shift) & 0xFF) * 0.2;
        EXPECT_NEAR(static_cast<double>((shown >> shift) & 0xFF), expected, 1.0) << at.x << ", " << at.y;
    }
}

TEST(GuidePicture, ShowsThePictureFaintlyBeneathThePiecesAndThePattern)
{
    BoardApp f;
    Puzzle& p = f.puzzle();
    const Surface& picture = f.game->picture.fullDC;
    const Surface& board = f.game->shell.boardSurface;
    const Rect inside = Rect::fromSize(p.originX + 1, p.originY + 1, p.width - 2, p.height - 2);
    f.action(cmd::kGuidePicture)->trigger();
    EXPECT_TRUE(f.action(cmd::kGuidePicture)->isChecked());
    EXPECT_EQ(f.settings.value(QStringLiteral("Options/Guide Picture")).toString(), QStringLiteral("1"));

    // Where no piece lies the board shows the guide; where one does, the piece.
    int uncovered = 0;
    for (int y = inside.top; y < inside.bottom; y += 7) {
        for (int x = inside.left; x < inside.right; x += 7) {
            if (PieceAt(p, &p.board, x, y)) continue;
            ++uncovered;
            ExpectGuide(board.pixel(x, y), picture.pixel(x - p.originX, y - p.originY), {x, y});
        }
    }
    EXPECT_GT(uncovered, 100);
    // The frame's own line stays.
    for (int y = inside.top; y < inside.bottom; y += 9) {
        EXPECT_EQ(f.game->shell.backgroundSurface.pixel(p.originX, y), kBlack);
        EXPECT_EQ(f.game->shell.backgroundSurface.pixel(p.originX + p.width - 1, y), kBlack);
    }

    // A piece carried over the frame and put down beyond it leaves the guide as it was.
    const Surface background = f.game->shell.backgroundSurface;
    const int top = p.order.back();
    const Rect core = f.piece(top).GetBounds({.atPosition = true, .withoutKnobs = true});
    const QPoint grab((core.left + core.right) / 2, (core.top + core.bottom) / 2);
    auto at = [&](QPoint q) { return f.window->board().viewport()->mapTo(f.window.get(), q); };
    QTest::mouseClick(f.window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at(grab));
    for (const QPoint q : {QPoint(p.originX + 100, p.originY + 100), QPoint(p.originX + 200, p.originY + 60),
                           QPoint(p.originX - 120, p.originY + 60)})
        QTest::mouseMove(f.window->windowHandle(), at(q));
    QTest::mouseClick(f.window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at({p.originX - 120, p.originY + 60}));
    ASSERT_FALSE(f.game->play.carrying);
    f.ExpectNoTrace(p.board);
    EXPECT_EQ(f.game->shell.backgroundSurface, background);

    // The pattern lies over the guide: every pixel of the frame is a line or the guide.
    f.action(cmd::kPattern)->trigger();
    const Surface& withPattern = f.game->shell.backgroundSurface;
    int lines = 0;
    for (int y = inside.top; y < inside.bottom; ++y) {
        for (int x = inside.left; x < inside.right; ++x) {
            if (withPattern.pixel(x, y) == kBlack)
                ++lines;
            else if (withPattern.pixel(x, y) != background.pixel(x, y))
                ADD_FAILURE() << "neither line nor guide at " << x << ", " << y;
        }
    }
    EXPECT_GT(lines, 3 * p.height);

    // Off again, the frame is white inside.
    f.action(cmd::kPattern)->trigger();
    f.action(cmd::kGuidePicture)->trigger();
    EXPECT_EQ(f.settings.value(QStringLiteral("Options/Guide Picture")).toString(), QStringLiteral("0"));
    for (int y = inside.top; y < inside.bottom; y += 5)
        for (int x = inside.left; x < inside.right; x += 5) ASSERT_EQ(withPattern.pixel(x, y), kWhite);
}

}  // namespace
