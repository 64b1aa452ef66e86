// Whole-operation figures for the engine: cutting a large picture, and rebuilding a full board.
// Run: build/bench/bench_engine (add --benchmark_repetitions=5 for medians).

#include "model/piece_window.h"
#include "model/puzzle.h"
#include "platform/surface.h"
#include "play/render.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

class NullWindow : public PieceWindow {
public:
    void Refresh(const Rect&) override {}
    void ShowOnScreen(const Rect&, const Surface&) override {}
    Point MapTo(const PieceWindow&, Point p) const override { return p; }
    Rect RectOnBoard() const override { return {0, 0, 1 << 20, 1 << 20}; }
};

struct Board {
    NullWindow window;
    Surface board;
    Surface background;
    Surface picture;
    Surface preview{160, 120, kWhite};
    Puzzle puzzle;

    Board(int boardWidth, int boardHeight, int pictureWidth, int pictureHeight, int columns, int rows)
        : board(boardWidth, boardHeight), background(boardWidth, boardHeight), picture(pictureWidth, pictureHeight)
    {
        for (int y = 0; y < pictureHeight; ++y) {
            Pixel* row = picture.scanline(y);
            for (int x = 0; x < pictureWidth; ++x) row[x] = kBlack | static_cast<Pixel>((x * 7) ^ (y * 13));
        }
        Puzzle& p = puzzle;
        p.columns = columns;
        p.rows = rows;
        p.width = pictureWidth;
        p.height = pictureHeight;
        p.style = PieceStyle::Jigsaw;
        p.boardWidth = boardWidth;
        p.boardHeight = boardHeight;
        p.scatterTop = 40;
        p.originX = boardWidth / 5;
        p.originY = boardHeight / 5;
        p.frameVisibleWidth = std::min(pictureWidth, boardWidth * 4 / 5);
        p.frameVisibleHeight = std::min(pictureHeight, boardHeight * 4 / 5);
        p.previewY = 40;
        p.previewWidth = preview.width();
        p.previewHeight = preview.height();
        p.pictureDC = &picture;
        p.previewDC = &preview;
        p.boardDC = &board;
        p.backgroundDC = &background;
        p.boardWindow = &window;
        p.drawOutline = true;
        DrawRectangle(background, GetFrameView(p, FrameView::Unscrolled));
    }
};

// A grid of about `pieces` pieces with the picture's proportions.
void GridFor(int pieces, int w, int h, int& columns, int& rows)
{
    columns = static_cast<int>(std::lround(std::sqrt(pieces * static_cast<double>(w) / h)));
    rows = (pieces + columns - 1) / columns;
}

void BM_Generate(benchmark::State& state)
{
    int columns = 0;
    int rows = 0;
    GridFor(static_cast<int>(state.range(0)), 4000, 3000, columns, rows);
    // The board is as large as the picture's scatter needs; only the cutting is of interest.
    Board b(4800, 3600, 4000, 3000, columns, rows);
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.puzzle.Generate(1));
        state.PauseTiming();
        b.puzzle.Clear();
        state.ResumeTiming();
    }
    state.counters["pieces"] = columns * rows;
}
BENCHMARK(BM_Generate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_RedrawWholeBoard(benchmark::State& state)
{
    int columns = 0;
    int rows = 0;
    GridFor(1000, 1200, 800, columns, rows);
    Board b(1920, 1080, 1200, 800, columns, rows);
    b.puzzle.Generate(1);
    for (Piece& p : b.puzzle.pieces) p.drawOutline = true;
    const Rect whole{0, 0, 1920, 1080};
    for (auto _ : state) RedrawArea(b.puzzle, whole, 0, &b.window);
    state.counters["pieces"] = columns * rows;
    state.SetBytesProcessed(state.iterations() * 1920LL * 1080 * 4);
}
BENCHMARK(BM_RedrawWholeBoard)->Unit(benchmark::kMillisecond);

// Reference: one plain copy of a whole board, the floor any full redraw stands on.
void BM_CopyWholeBoard(benchmark::State& state)
{
    const Surface source(1920, 1080, kWhite);
    Surface target(1920, 1080, kBlack);
    for (auto _ : state) {
        Blit(target, 0, 0, 1920, 1080, source, 0, 0, RasterOp::Copy);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 1920LL * 1080 * 4);
}
BENCHMARK(BM_CopyWholeBoard)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
