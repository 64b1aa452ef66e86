/*
 * Mixes one surface into another pixel by pixel, after clipping the area so that both the target
 * and the shifted source have every pixel touched.
 */
#include "platform/blend.h"

namespace {

Pixel Mix(Pixel under, Pixel over, unsigned strength)
{
    Pixel out = kBlack;
    for (unsigned shift : {0u, 8u, 16u}) {
        const unsigned u = (under >> shift) & 0xFFu;
        const unsigned o = (over >> shift) & 0xFFu;
        // Adding 127 rounds to nearest: 200 under 100 at strength 51 gives 46027 / 255, stored as
        // 180.
        out |= static_cast<Pixel>((u * (255u - strength) + o * strength + 127u) / 255u) << shift;
    }
    return out;
}

}  // namespace

void BlendOver(Surface& target, const Rect& area, const Surface& source, Point offset, int strength)
{
    const Rect clipped =
        area.intersected(target.rect()).intersected(source.rect().translated(offset.x, offset.y));
    if (clipped.isEmpty()) return;
    const unsigned k = static_cast<unsigned>(std::clamp(strength, 0, 255));
    for (int y = clipped.top; y < clipped.bottom; ++y) {
        Pixel* out = target.scanline(y);
        // Shifted back by offset.x so that the target's x indexes both rows.
        const Pixel* in = source.scanline(y - offset.y) - offset.x;
        for (int x = clipped.left; x < clipped.right; ++x) out[x] = Mix(out[x], in[x], k);
    }
}
