#include "play/light_sweep.h"

#include "model/puzzle.h"
#include "model/piece_window.h"
#include "play/render.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A fifth of the frame wide, and never thinner than this.
constexpr int kThinnestBand = 16;

int BandWidth(const Rect& frame) { return std::max(kThinnestBand, frame.width() / 5); }

Pixel Lighten(Pixel p, int amount256)
{
    auto channel = [&](int shift) {
        const int c = static_cast<int>((p >> shift) & 0xFFu);
        return static_cast<Pixel>(c + (255 - c) * amount256 / 256) << shift;
    };
    return kBlack | channel(16) | channel(8) | channel(0);
}

}  // namespace

Rect SweepBand(const Rect& frame, double t)
{
    if (frame.isEmpty() || t <= 0.0 || t >= 1.0) return {};
    const int width = BandWidth(frame);
    const int left = frame.left - width + static_cast<int>(std::lround(t * (frame.width() + width)));
    return Rect{left, frame.top, left + width, frame.bottom}.intersected(frame);
}

void LightenBand(Surface& surface, const Rect& band)
{
    const Rect area = band.intersected(surface.rect());
    if (area.isEmpty()) return;
    // The band's own middle, even where the frame cuts it.
    const int half = std::max(1, band.width() / 2);
    const int middle = band.left + band.width() / 2;
    for (int y = area.top; y < area.bottom; ++y) {
        Pixel* row = surface.scanline(y);
        for (int x = area.left; x < area.right; ++x) {
            const int amount = 128 * std::max(0, half - std::abs(x - middle)) / half;
            row[x] = Lighten(row[x], amount);
        }
    }
}

Rect StepSweep(Puzzle& puzzle, const Rect& lastBand, double t)
{
    Holder& board = puzzle.board;
    if (!lastBand.isEmpty()) RedrawArea(puzzle, lastBand, board, Refresh::Later);
    const Rect band = SweepBand(GetFrameView(puzzle, FrameView::Unscrolled), t);
    if (!band.isEmpty()) {
        RedrawArea(puzzle, band, board, Refresh::Later);
        if (board.surface != nullptr) LightenBand(*board.surface, band);
    }
    const Rect shown = lastBand.united(band);
    if (!shown.isEmpty() && board.window != nullptr) board.window->Refresh(shown);
    return band;
}
