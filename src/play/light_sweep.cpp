/*
 * Draws a moving band of light straight into the board's composite surface. StepSweep places the
 * band with SweepBand, has the pieces repainted under the old and new bands, and lets LightenBand
 * brighten the new one. The caller keeps the returned band and passes it to the next step, which
 * wipes it.
 */
#include "play/light_sweep.h"

#include "model/puzzle.h"
#include "model/piece_window.h"
#include "play/render.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// A fifth of the frame wide, and never thinner than this.
constexpr int kThinnestBand = 16;

int BandWidth(const Rect& frame) { return std::max(kThinnestBand, frame.width() / 5); }

Pixel Lighten(Pixel p, int amount256)
{
    auto channel = [&](int shift) {
        const int c = static_cast<int>((p >> shift) & 0xFFu);
        // At amount 128 a channel of 55 becomes 55 + 200 * 128 / 256 = 155; 255 stays as it is.
        return static_cast<Pixel>(c + (255 - c) * amount256 / 256) << shift;
    };
    return kBlack | channel(16) | channel(8) | channel(0);
}

}  // namespace

Rect SweepBand(const Rect& frame, double t)
{
    if (frame.isEmpty() || t <= 0.0 || t >= 1.0) return {};
    const int width = BandWidth(frame);
    // For a frame from 0 to 100 the band is 20 wide; at t = 0.5 left is -20 + 60 = 40.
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
    std::vector<int> amounts(static_cast<std::size_t>(area.width()));
    for (int x = area.left; x < area.right; ++x)
        amounts[static_cast<std::size_t>(x - area.left)] = 128 * std::max(0, half - std::abs(x - middle)) / half;
    // For a band from 40 to 60 the amounts are 0 at column 40, 64 at 45 and 128 at 50.
    for (int y = area.top; y < area.bottom; ++y) {
        Pixel* row = surface.scanline(y) + area.left;
        for (std::size_t i = 0; i < amounts.size(); ++i) row[i] = Lighten(row[i], amounts[i]);
    }
}

Rect StepSweep(Puzzle& puzzle, const Rect& lastBand, double t)
{
    Holder& board = puzzle.board;
    const Rect band = SweepBand(GetFrameView(puzzle, FrameView::Unscrolled), t);
    // The bands of two steps mostly overlap: one redraw serves both.
    const Rect shown = lastBand.united(band);
    if (shown.isEmpty()) return band;
    // The pieces are repainted before lightening, or the overlap of two bands would grow brighter
    // with each step. The window is refreshed only after both.
    RedrawArea(puzzle, shown, board, Refresh::Later);
    if (board.surface != nullptr) LightenBand(*board.surface, band);
    if (board.window != nullptr) board.window->Refresh(shown);
    return band;
}
