#pragma once

#include "model/piece_window.h"
#include "model/puzzle.h"
#include "platform/surface.h"

#include <vector>

// A window that records what it was asked to show. `origin` places it on the board.
class RecordingWindow : public PieceWindow {
public:
    void Refresh(const Rect& rect) override { refreshed.push_back(rect); }
    void ShowOnScreen(const Rect& area, const Surface&) override { shown.push_back(area); }
    Point MapTo(const PieceWindow& other, Point p) const override
    {
        const auto& o = static_cast<const RecordingWindow&>(other);
        return {p.x + origin.x - o.origin.x, p.y + origin.y - o.origin.y};
    }
    Rect RectOnBoard() const override { return Rect::fromSize(origin.x, origin.y, size.x, size.y); }

    Point origin;
    Point size{640, 480};
    std::vector<Rect> refreshed;
    std::vector<Rect> shown;
};

// The surfaces and window a puzzle borrows, owned by the test: a board of 640 x 480 with the
// frame at the bottom right and a 60 x 40 preview at the top left, and a picture whose pixel
// colours encode their coordinates, so a misplaced copy shows.
struct BoardFixture {
    static constexpr int kBoardWidth = 640;
    static constexpr int kBoardHeight = 480;

    RecordingWindow boardWindow;
    Surface board{kBoardWidth, kBoardHeight};
    Surface background{kBoardWidth, kBoardHeight};
    Surface picture;
    Surface preview{60, 40, 0xFF3060C0u};
    Puzzle puzzle;

    static Pixel PicturePixel(int x, int y)
    {
        // Never black or white, so outlines and background stand apart from the picture.
        return kBlack | (static_cast<Pixel>((x + 1) & 0x7FF) << 12) | static_cast<Pixel>((y + 1) & 0x7FF);
    }

    // Sets the puzzle up as Make leaves it just before cutting: a w x h picture in columns x
    // rows, the frame at (originX, originY).
    void Prepare(int columns, int rows, int w, int h, PieceStyle style, int originX = 300, int originY = 200)
    {
        picture = Surface(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) picture.setPixel(x, y, PicturePixel(x, y));
        puzzle.columns = columns;
        puzzle.rows = rows;
        puzzle.width = w;
        puzzle.height = h;
        puzzle.style = style;
        puzzle.board.visibleWidth = kBoardWidth;
        puzzle.board.visibleHeight = kBoardHeight;
        puzzle.scatterLeft = 0;
        puzzle.scatterTop = 30;
        puzzle.originX = originX;
        puzzle.originY = originY;
        puzzle.frameVisibleWidth = w;
        puzzle.frameVisibleHeight = h;
        puzzle.previewX = 0;
        puzzle.previewY = 30;
        puzzle.previewWidth = preview.width();
        puzzle.previewHeight = preview.height();
        puzzle.pictureDC = &picture;
        puzzle.previewDC = &preview;
        puzzle.board.surface = &board;
        puzzle.backgroundDC = &background;
        puzzle.board.window = &boardWindow;
        DrawRectangle(background, Rect::fromSize(originX, originY, w, h));
    }

    // Puts every piece at its home, loose (not set).
    void PlaceAllAtHome()
    {
        for (Piece& piece : puzzle.pieces) piece.MoveTo(piece.homeX, piece.homeY, Redraw::No);
    }
};
