// Carrying pieces: one step of a carry (a pointer move while carrying) for a single piece and
// for a group of 400 pieces covering about 1000 x 800 pixels, beside one plain copy of the
// same area; and picking that group up and putting it down. Over the finished puzzle: one step
// of the light that sweeps over it (a band of a fifth of the frame moved by a ninetieth of its
// way), beside one copy of the band's area, and counting the progress after a put-down.
// Run: build/bench/bench_play --benchmark_repetitions=5

#include "bench_board.h"
#include "play/carry.h"
#include "model/grouping.h"
#include "play/light_sweep.h"
#include "play/progress.h"

#include <benchmark/benchmark.h>

#include <numeric>
#include <vector>

namespace {

class QuietHost final : public PlayHost {
public:
    void SetCursor(PlayCursor c) override { cursor_ = c; }
    PlayCursor Cursor() const override { return cursor_; }
    void Play(PlaySound) override {}
    Rect ToolbarRect(const PieceWindow&) const override { return {0, 0, 1920, 24}; }
    void PointerOverPlay() override {}

private:
    PlayCursor cursor_ = PlayCursor::Arrow;
};

// A 1000 x 800 jigsaw puzzle of 20 x 20 pieces on a 1920 x 1080 board, the frame at the right.
struct Table : BenchBoard {
    QuietHost host;
    PlayState state;
    PlayContext play{puzzle, state, host};

    Table() : BenchBoard({.frame = {880, 250}, .top = 25, .previewWidth = 100, .previewHeight = 80})
    {
        puzzle.Generate(1);
        for (Piece& piece : puzzle.pieces) piece.drawOutline = true;
        RedrawArea(puzzle, {0, 0, 1920, 1080}, puzzle.board, Refresh::Now);
    }

    // Joins every piece into one group lying as at home, shifted left onto the open board.
    void GroupAll()
    {
        for (Piece& piece : puzzle.pieces) piece.MoveTo(piece.homeX - 860, piece.homeY - 200, Redraw::No);
        std::vector<int> all(static_cast<std::size_t>(puzzle.pieceCount));
        std::iota(all.begin(), all.end(), 0);
        AddToGroup(puzzle, puzzle.CreateGroup(0, nullptr), all);
        RedrawArea(puzzle, {0, 0, 1920, 1080}, puzzle.board, Refresh::Now);
    }

    Point Centre(int i) const
    {
        const Rect core = puzzle.piece(i).GetBounds({.atPosition = true, .withoutKnobs = true});
        return {(core.left + core.right) / 2, (core.top + core.bottom) / 2};
    }
};

// The reference of an area's redraw: one plain copy of that area of the board.
void CopyArea(benchmark::State& state, const Surface& board, const Rect& area)
{
    Surface target(1920, 1080);
    for (auto _ : state) {
        Blit(target, area.left, area.top, area.width(), area.height(), board, area.left, area.top, RasterOp::Copy);
        benchmark::ClobberMemory();
    }
    state.counters["area_px"] = static_cast<double>(area.width()) * area.height();
}

void CarrySteps(benchmark::State& state, Table& t, int piece, const Rect& area)
{
    const Point grab = t.Centre(piece);
    ClickAt(t.play, t.puzzle.board, grab.x, grab.y);
    int step = 0;
    for (auto _ : state) {
        // Back and forth by a few pixels, as a hand moves.
        const int d = (step++ % 2 == 0) ? 3 : 0;
        MouseMoveAt(t.play, t.puzzle.board, grab.x + d, grab.y + d);
    }
    state.counters["area_px"] = static_cast<double>(area.width()) * area.height();
}

void BM_CarryStepSinglePiece(benchmark::State& state)
{
    Table t;
    CarrySteps(state, t, 210, t.puzzle.pieces[210].GetBounds({.atPosition = true}));
}
BENCHMARK(BM_CarryStepSinglePiece)->Unit(benchmark::kMicrosecond);

void BM_CarryStepGroupOf400(benchmark::State& state)
{
    Table t;
    t.GroupAll();
    CarrySteps(state, t, 210, t.puzzle.groups.front().bounds);
}
BENCHMARK(BM_CarryStepGroupOf400)->Unit(benchmark::kMicrosecond);

// The reference: one copy of an area the size of the group's box.
void BM_CopyGroupArea(benchmark::State& state)
{
    Table t;
    t.GroupAll();
    CopyArea(state, t.board, t.puzzle.groups.front().bounds);
}
BENCHMARK(BM_CopyGroupArea)->Unit(benchmark::kMicrosecond);

void BM_CopySinglePieceArea(benchmark::State& state)
{
    Table t;
    CopyArea(state, t.board, t.puzzle.pieces[210].GetBounds({.atPosition = true}));
}
BENCHMARK(BM_CopySinglePieceArea)->Unit(benchmark::kMicrosecond);

void BM_PickUpAndPutDownGroupOf400(benchmark::State& state)
{
    Table t;
    t.GroupAll();
    const Point grab = t.Centre(210);
    for (auto _ : state) {
        ClickAt(t.play, t.puzzle.board, grab.x, grab.y);
        ClickAt(t.play, t.puzzle.board, grab.x, grab.y);
    }
}
BENCHMARK(BM_PickUpAndPutDownGroupOf400)->Unit(benchmark::kMillisecond);

// The largest puzzle the dialogs allow, 999 x 999 pieces of a 9999 x 9999 picture scattered
// over a 1920 x 1080 board, made once for all the benchmarks below: each must fit in one frame
// of a 60 Hz screen (16.7 ms).
struct MillionTable : BenchBoard {
    QuietHost host;
    PlayState state;
    PlayContext play{puzzle, state, host};

    MillionTable()
        : BenchBoard({.pictureWidth = 9999, .pictureHeight = 9999, .columns = 999, .rows = 999, .frame = {0, 0},
                      .top = 25, .previewWidth = 100, .previewHeight = 80})
    {
        puzzle.Generate(1);
        for (Piece& piece : puzzle.pieces) piece.drawOutline = true;
        RedrawArea(puzzle, {0, 0, 1920, 1080}, puzzle.board, Refresh::Now);
    }

    static MillionTable& Shared()
    {
        static MillionTable table;
        return table;
    }

    Point Centre(int i) const
    {
        const Rect core = puzzle.piece(i).GetBounds({.atPosition = true, .withoutKnobs = true});
        return {(core.left + core.right) / 2, (core.top + core.bottom) / 2};
    }

    // Takes the topmost loose piece that no piece before `after` was, picked up at its centre.
    int PickTopPiece(int& after)
    {
        int index = puzzle.order[puzzle.order.size() - 1 - static_cast<std::size_t>(after++)];
        const Point grab = Centre(index);
        ClickAt(play, puzzle.board, grab.x, grab.y);
        return state.carrying ? state.carriedPiece : index;
    }
};

void BM_MillionCarryStep(benchmark::State& state)
{
    MillionTable& t = MillionTable::Shared();
    int taken = 0;
    const int index = t.PickTopPiece(taken);
    const Point grab = t.Centre(index);
    int step = 0;
    for (auto _ : state) {
        const int d = (step++ % 2 == 0) ? 3 : 0;
        MouseMoveAt(t.play, t.puzzle.board, grab.x + d, grab.y + d);
    }
    ClickAt(t.play, t.puzzle.board, grab.x, grab.y);
}
BENCHMARK(BM_MillionCarryStep)->Unit(benchmark::kMicrosecond);

void BM_MillionFullRedraw(benchmark::State& state)
{
    MillionTable& t = MillionTable::Shared();
    for (auto _ : state) RedrawArea(t.puzzle, {0, 0, 1920, 1080}, t.puzzle.board, Refresh::Now);
}
BENCHMARK(BM_MillionFullRedraw)->Unit(benchmark::kMillisecond);

// Putting a carried piece down at its home, where it is set; and beside its left neighbour
// where that lies loose, where it joins it. A new piece every time.
void BM_MillionPutDownSet(benchmark::State& state)
{
    MillionTable& t = MillionTable::Shared();
    int taken = 100;
    for (auto _ : state) {
        state.PauseTiming();
        const int index = t.PickTopPiece(taken);
        Piece& piece = t.puzzle.piece(index);
        const Point grab = t.Centre(index);
        const Point home{grab.x + piece.homeX - piece.x, grab.y + piece.homeY - piece.y};
        MouseMoveAt(t.play, t.puzzle.board, home.x, home.y);
        state.ResumeTiming();
        ClickAt(t.play, t.puzzle.board, home.x, home.y);
    }
}
BENCHMARK(BM_MillionPutDownSet)->Iterations(50)->Unit(benchmark::kMillisecond);

void BM_MillionPutDownJoin(benchmark::State& state)
{
    MillionTable& t = MillionTable::Shared();
    int taken = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        int index = t.PickTopPiece(taken);
        Piece* piece = &t.puzzle.piece(index);
        while (piece->leftNeighbour < 0 || t.puzzle.piece(piece->leftNeighbour).set) {
            ClickAt(t.play, t.puzzle.board, t.Centre(index).x, t.Centre(index).y);
            index = t.PickTopPiece(taken);
            piece = &t.puzzle.piece(index);
        }
        const Piece& left = t.puzzle.piece(piece->leftNeighbour);
        const Point grab = t.Centre(index);
        const Point beside{grab.x + left.x + piece->homeX - left.homeX - piece->x,
                           grab.y + left.y + piece->homeY - left.homeY - piece->y};
        MouseMoveAt(t.play, t.puzzle.board, beside.x, beside.y);
        state.ResumeTiming();
        ClickAt(t.play, t.puzzle.board, beside.x, beside.y);
    }
}
BENCHMARK(BM_MillionPutDownJoin)->Iterations(50)->Unit(benchmark::kMillisecond);

// Every piece set at home, the board drawn so.
struct FinishedTable : Table {
    FinishedTable()
    {
        for (Piece& piece : puzzle.pieces) {
            piece.MoveTo(piece.homeX, piece.homeY, Redraw::No);
            piece.set = true;
        }
        RedrawArea(puzzle, {0, 0, 1920, 1080}, puzzle.board, Refresh::Now);
    }
};

void BM_SweepStepOverFinishedPuzzle(benchmark::State& state)
{
    FinishedTable t;
    Rect band;
    int step = 0;
    for (auto _ : state) {
        // 90 steps cross the frame, as 1.5 s at 60 frames a second do.
        band = StepSweep(t.puzzle, band, 0.1 + 0.8 * (step++ % 90) / 90.0);
        benchmark::ClobberMemory();
    }
    state.counters["band_px"] = static_cast<double>(band.width()) * band.height();
}
BENCHMARK(BM_SweepStepOverFinishedPuzzle)->Unit(benchmark::kMicrosecond);

// The reference: one copy of the band's area.
void BM_CopySweepBandArea(benchmark::State& state)
{
    FinishedTable t;
    CopyArea(state, t.board, SweepBand(GetFrameView(t.puzzle, FrameView::Unscrolled), 0.5));
}
BENCHMARK(BM_CopySweepBandArea)->Unit(benchmark::kMicrosecond);

void BM_ProgressOf400Pieces(benchmark::State& state)
{
    Table t;
    for (auto _ : state) benchmark::DoNotOptimize(ProgressOf(t.puzzle));
}
BENCHMARK(BM_ProgressOf400Pieces)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
