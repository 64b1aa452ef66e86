#include "app_fixture.h"

#include "model/grouping.h"
#include "platform/qt_image.h"
#include "play/render.h"
#include "support/reference_drawing.h"

#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

struct Cut {
    int width;
    int height;
    int columns;
    int rows;
    PieceStyle style;
    bool outlines;
};

constexpr std::array kCuts{
    Cut{300, 200, 10, 8, PieceStyle::Jigsaw, true},
    Cut{241, 179, 7, 5, PieceStyle::Rectangles, false},
    Cut{420, 300, 30, 20, PieceStyle::Jigsaw, false},
    Cut{160, 120, 4, 3, PieceStyle::Rectangles, true},
    // Enough pieces for the outlines to be cut on several cores, at Make and at reading.
    Cut{800, 600, 80, 60, PieceStyle::Jigsaw, true},
};

std::string Name(const Cut& c)
{
    return std::to_string(c.columns) + "x" + std::to_string(c.rows) + " of " + std::to_string(c.width) + "x" +
           std::to_string(c.height) + (c.style == PieceStyle::Jigsaw ? " jigsaw" : " rectangles");
}

// A picture whose every pixel differs from its neighbours, saved without loss unless told, so
// a piece showing the wrong part of it shows.
QString DetailedPicture(AppFixture& f, int w, int h, const char* format = "PNG")
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb((x * 5) & 0xFF, (y * 3) & 0xFF, ((x ^ y) * 7) & 0xFF));
    const QString path = f.dir.filePath(QStringLiteral("detailed.") + QString::fromLatin1(format).toLower());
    image.save(path, format);
    return path;
}

void MakeCut(AppFixture& f, const Cut& c)
{
    f.Start();
    f.game->shell.drawOutline = c.outlines;
    f.AnswerDimensions(c.width, c.height, c.columns, c.rows);
    f.OpenPicture(DetailedPicture(f, c.width, c.height));
    f.game->settings.style = c.style;
    f.action(cmd::kMake)->trigger();
}

// Saves the puzzle in play under `name` with Save As, makes another, and reads the file back
// with the Open Saved Puzzle button.
void SaveAndReadBack(AppFixture& f, const QString& name)
{
    const QString path = f.dir.filePath(name);
    f.dialogs.paths.push_back(path);
    f.action(cmd::kSavePuzzleAs)->trigger();
    f.action(cmd::kMake)->trigger();
    f.dialogs.paths.push_back(path);
    QTest::mouseClick(f.button(1001), Qt::LeftButton);
}

TEST(BoardDrawing, AfterMakeTheBoardMatchesThePlainDrawing)
{
    for (const Cut& c : kCuts) {
        SCOPED_TRACE(Name(c));
        AppFixture f;
        MakeCut(f, c);
        const Puzzle& puzzle = f.game->puzzle;
        ASSERT_EQ(puzzle.pieceCount, c.columns * c.rows);
        EXPECT_TRUE(reference::MatchesDrawing(puzzle, puzzle.board, f.game->shell.boardSurface));
    }
}

TEST(BoardDrawing, AfterReadingAFileTheBoardAndTraysMatchThePlainDrawing)
{
    for (const Cut& c : kCuts) {
        SCOPED_TRACE(Name(c));
        AppFixture f;
        MakeCut(f, c);
        Puzzle& p = f.game->puzzle;
        // A set piece, a group of two and a tray holding a piece.
        Piece& set = p.pieces[static_cast<std::size_t>(c.columns + 1)];
        set.MoveTo(set.homeX, set.homeY, Redraw::No);
        set.set = true;
        p.pieces[1].MoveTo(p.pieces[0].x + p.pieces[1].homeX - p.pieces[0].homeX,
                           p.pieces[0].y + p.pieces[1].homeY - p.pieces[0].homeY, Redraw::No);
        AddToGroup(p, p.CreateGroup(0, nullptr), std::array{0, 1});
        f.PutInNewTray(3, {10, 12});
        std::vector<Region> shapes;
        for (const Piece& piece : p.pieces) shapes.push_back(piece.region);
        SaveAndReadBack(f, QStringLiteral("drawn.fpp"));
        ASSERT_TRUE(f.dialogs.messages.empty());
        ASSERT_EQ(p.trayCount(), 1);
        ASSERT_TRUE(p.pieces[1].grouped);
        // Every piece has the outline it was saved with, whichever core cut it again.
        for (std::size_t i = 0; i < shapes.size(); ++i) ASSERT_EQ(p.pieces[i].region, shapes[i]) << i;
        EXPECT_TRUE(reference::MatchesDrawing(p, p.board, f.game->shell.boardSurface));
        EXPECT_TRUE(reference::MatchesDrawing(p, p.trays.front(), p.trays.front().surfaceDC));
    }
}

TEST(BoardDrawing, AFileOfAPhotoIsReadWithOneDecodeAtThePuzzlesSize)
{
    // A JPEG is decoded reduced, so the thumbnail's decode and the puzzle's differ.
    AppFixture f;
    f.Start();
    f.AnswerDimensions(400, 300, 20, 15);
    f.OpenPicture(DetailedPicture(f, 800, 600, "JPEG"));
    f.game->settings.style = PieceStyle::Jigsaw;
    f.action(cmd::kMake)->trigger();
    const QImage cutFrom = SurfaceImage(f.game->picture.fullDC).copy();
    SaveAndReadBack(f, QStringLiteral("photo.fpp"));
    ASSERT_TRUE(f.dialogs.messages.empty());
    const Puzzle& p = f.game->puzzle;
    ASSERT_EQ(p.pieceCount, 300);
    EXPECT_EQ(f.game->picture.decodeCount(), 1);
    EXPECT_EQ(SurfaceImage(f.game->picture.fullDC), cutFrom);
    EXPECT_TRUE(reference::MatchesDrawing(p, p.board, f.game->shell.boardSurface));
}

}  // namespace
