// Whole-operation figures for the engine: cutting a large picture, rebuilding a full board, and
// scaling a photo into a surface.
// Run: build/bench/bench_engine (add --benchmark_repetitions=5 for medians).

#include "bench_board.h"
#include "platform/scale_picture.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cmath>

namespace {

// A board of the given size with the frame a fifth of the way in, as on a desktop.
BoardLayout Desk(int boardWidth, int boardHeight, int pictureWidth, int pictureHeight, int columns, int rows)
{
    return {boardWidth, boardHeight, pictureWidth, pictureHeight, columns, rows, {boardWidth / 5, boardHeight / 5}};
}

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
    BenchBoard b(Desk(4800, 3600, 4000, 3000, columns, rows));
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.puzzle.Generate(1));
        state.PauseTiming();
        b.puzzle.Clear();
        state.ResumeTiming();
    }
    state.counters["pieces"] = columns * rows;
}
BENCHMARK(BM_Generate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The largest puzzle the dialogs allow: 999 x 999 pieces of a 9999 x 9999 picture, cut and then
// the board redrawn once, as Make does.
void BM_MakeMillionPieces(benchmark::State& state)
{
    BenchBoard b(Desk(1920, 1080, 9999, 9999, 999, 999));
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.puzzle.Generate(1));
        RedrawArea(b.puzzle, {0, 0, 1920, 1080}, b.puzzle.board, Refresh::Now);
        state.PauseTiming();
        b.puzzle.Clear();
        state.ResumeTiming();
    }
    state.counters["pieces"] = 999 * 999;
    // The whole process's peak: meaningful when this runs alone, as bench/run.sh runs it.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_MakeMillionPieces)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RedrawWholeBoard(benchmark::State& state)
{
    int columns = 0;
    int rows = 0;
    GridFor(static_cast<int>(state.range(0)), 1200, 800, columns, rows);
    BenchBoard b(Desk(1920, 1080, 1200, 800, columns, rows));
    b.puzzle.Generate(1);
    for (Piece& p : b.puzzle.pieces) p.drawOutline = true;
    const Rect whole{0, 0, 1920, 1080};
    for (auto _ : state) RedrawArea(b.puzzle, whole, b.puzzle.board, Refresh::Now);
    state.counters["pieces"] = columns * rows;
    state.SetBytesProcessed(state.iterations() * 1920LL * 1080 * 4);
}
BENCHMARK(BM_RedrawWholeBoard)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Reference: one plain copy of a whole surface of width x height, the floor any full redraw
// or scaling stands on: a board, and the photo scaled below.
void BM_CopyWholeSurface(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const Surface source(width, height, kWhite);
    Surface target(width, height, kBlack);
    for (auto _ : state) {
        Blit(target, 0, 0, width, height, source, 0, 0, RasterOp::Copy);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * width * height * 4LL);
}
BENCHMARK(BM_CopyWholeSurface)->Args({1920, 1080})->Args({6000, 4000})->Unit(benchmark::kMillisecond);

// A photo-sized picture of noise-free gradients, as decoded.
QImage Photo(int w, int h)
{
    QImage picture(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < w; ++x) line[x] = qRgb(x & 0xFF, y & 0xFF, (x + y) & 0xFF);
    }
    return picture;
}

// Arguments: picture width and height, target width and height.
void BM_ScalePicture(benchmark::State& state)
{
    const QImage picture = Photo(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Surface target(static_cast<int>(state.range(2)), static_cast<int>(state.range(3)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ScalePicture(target, picture));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * picture.sizeInBytes());
}
BENCHMARK(BM_ScalePicture)->Args({6000, 4000, 1500, 1000})->Args({1000, 750, 3000, 2250})->Unit(benchmark::kMillisecond);

// Reference: Qt's own smooth scaling of the same pictures, on as many threads as it takes.
void BM_QtSmoothScaled(benchmark::State& state)
{
    const QImage picture = Photo(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(picture.scaled(static_cast<int>(state.range(2)), static_cast<int>(state.range(3)),
                                                Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    state.SetBytesProcessed(state.iterations() * picture.sizeInBytes());
}
BENCHMARK(BM_QtSmoothScaled)->Args({6000, 4000, 1500, 1000})->Args({1000, 750, 3000, 2250})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
