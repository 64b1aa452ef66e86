// What the guide picture costs: laying it into a frame of 1536 x 864 (each scroll of the frame
// does it once), beside a plain copy of the same area. Carrying and redrawing copy the frame
// from the background as before and pay nothing for it.

#include "platform/blend.h"
#include "platform/surface.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 1536;
constexpr int kHeight = 864;

Surface Picture()
{
    Surface picture(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) picture.setPixel(x, y, kBlack | static_cast<Pixel>((x * 7) ^ (y * 13)));
    return picture;
}

void BM_GuideIntoFrame(benchmark::State& state)
{
    const Surface picture = Picture();
    Surface frame(kWidth, kHeight, kWhite);
    for (auto _ : state) {
        BlendOver(frame, frame.rect(), picture, {0, 0}, 51);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4LL);
}
BENCHMARK(BM_GuideIntoFrame)->Unit(benchmark::kMillisecond);

// Reference: one plain copy of the frame's area.
void BM_CopyFrameArea(benchmark::State& state)
{
    const Surface picture = Picture();
    Surface frame(kWidth, kHeight, kWhite);
    for (auto _ : state) {
        Blit(frame, 0, 0, kWidth, kHeight, picture, 0, 0, RasterOp::Copy);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4LL);
}
BENCHMARK(BM_CopyFrameArea)->Unit(benchmark::kMillisecond);

}  // namespace
