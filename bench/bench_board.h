#pragma once

// A puzzle laid on plain surfaces for the benchmarks: no window system, no widgets.

#include "model/piece_window.h"
#include "model/puzzle.h"
#include "platform/surface.h"
#include "play/render.h"

#include <algorithm>

// A window that shows nothing: the benchmarks measure the engine, not the screen.
class NullWindow final : public PieceWindow {
public:
    explicit NullWindow(Rect onBoard) : onBoard_(onBoard) {}
    void Refresh(const Rect&) override {}
    void ShowOnScreen(const Rect&, const Surface&) override {}
    Point MapTo(const PieceWindow&, Point p) const override { return p; }
    Rect RectOnBoard() const override { return onBoard_; }

private:
    Rect onBoard_;
};

struct BoardLayout {
    int boardWidth = 1920;
    int boardHeight = 1080;
    int pictureWidth = 1000;
    int pictureHeight = 800;
    int columns = 20;
    int rows = 20;
    Point frame;       // the frame's top-left on the board
    int top = 40;      // the play area's top: the scatter area and the preview start here
    int previewWidth = 160;
    int previewHeight = 120;
};

// A jigsaw puzzle ready to cut: the picture (a pattern of colours), the preview, the board and
// the background with the frame drawn, all handed to the puzzle. Nothing is cut yet.
struct BenchBoard {
    NullWindow window;
    Surface board;
    Surface background;
    Surface picture;
    Surface preview;
    Puzzle puzzle;

    explicit BenchBoard(const BoardLayout& l)
        : window({0, 0, l.boardWidth, l.boardHeight}), board(l.boardWidth, l.boardHeight),
          background(l.boardWidth, l.boardHeight), picture(l.pictureWidth, l.pictureHeight),
          preview(l.previewWidth, l.previewHeight)
    {
        for (int y = 0; y < l.pictureHeight; ++y) {
            Pixel* row = picture.scanline(y);
            for (int x = 0; x < l.pictureWidth; ++x) row[x] = kBlack | static_cast<Pixel>((x * 7) ^ (y * 13));
        }
        Puzzle& p = puzzle;
        p.columns = l.columns;
        p.rows = l.rows;
        p.width = l.pictureWidth;
        p.height = l.pictureHeight;
        p.style = PieceStyle::Jigsaw;
        p.board.visibleWidth = l.boardWidth;
        p.board.visibleHeight = l.boardHeight;
        p.scatterTop = l.top;
        p.originX = l.frame.x;
        p.originY = l.frame.y;
        p.frameVisibleWidth = std::min(l.pictureWidth, l.boardWidth * 4 / 5);
        p.frameVisibleHeight = std::min(l.pictureHeight, l.boardHeight * 4 / 5);
        p.previewY = l.top;
        p.previewWidth = l.previewWidth;
        p.previewHeight = l.previewHeight;
        p.pictureDC = &picture;
        p.previewDC = &preview;
        p.board.surface = &board;
        p.backgroundDC = &background;
        p.board.window = &window;
        p.drawOutline = true;
        DrawRectangle(background, GetFrameView(p, FrameView::Unscrolled));
    }
};
