/*
 * Allocates pixel buffers and copies, combines and fills pixels in them. MakeSurface builds a
 * Surface, whose vector takes its memory from PixelAllocator, and turns a failed allocation into
 * false. The drawing functions accept coordinates outside the surface and clip them before
 * touching a row, because scanline checks no bounds. Right and bottom ends are exclusive
 * throughout.
 */
#include "platform/surface.h"

#include "platform/memory.h"
#include "platform/region.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

// From this size up (a picture of eight megapixels) a surface's pixels are aligned to, and
// asked for in, big pages. Board-sized surfaces are walked row after row and gain nothing.
constexpr std::size_t kBigPagesFrom = std::size_t{32} << 20;
constexpr std::size_t kBigPage = std::size_t{2} << 20;

}  // namespace

Pixel* PixelAllocator::allocate(std::size_t n)
{
    // Unchecked, the product could wrap to a small number and yield a block too short for n
    // pixels.
    if (n > std::numeric_limits<std::size_t>::max() / sizeof(Pixel)) throw std::bad_alloc();
    const std::size_t bytes = n * sizeof(Pixel);
#if defined(__linux__)
    if (bytes >= kBigPagesFrom) {
        void* p = nullptr;
        if (posix_memalign(&p, kBigPage, bytes) != 0) throw std::bad_alloc();
        // Only a hint: without big pages the pixels are the same, on small pages.
        madvise(p, bytes, MADV_HUGEPAGE);
        return static_cast<Pixel*>(p);
    }
#endif
    return std::allocator<Pixel>{}.allocate(n);
}

void PixelAllocator::deallocate(Pixel* p, std::size_t n) noexcept
{
#if defined(__linux__)
    // This test must match the one in allocate, as the size alone tells which call made the block:
    // posix_memalign memory goes back through free.
    if (n * sizeof(Pixel) >= kBigPagesFrom) {
        std::free(p);
        return;
    }
#endif
    std::allocator<Pixel>{}.deallocate(p, n);
}

// If either size is zero or less both become zero, so -5 x 10 gives 0 x 0. The buffer is sized
// from the members, as a negative argument would turn into a huge count.
Surface::Surface(int width, int height, Pixel fill)
    : width_(width > 0 && height > 0 ? width : 0),
      height_(width > 0 && height > 0 ? height : 0),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill)
{
}

bool MakeSurface(Surface& target, int width, int height)
{
    if (width < 0 || height < 0) {
        FreeSurface(target);
        return false;
    }
    if (!target.isNull() && target.width() == width && target.height() == height) {
        FillRect(target, target.rect(), kWhite);
        return true;
    }
    // Freeing first means the old and new buffers are never held together, and a failure below
    // leaves the target empty.
    FreeSurface(target);
    if (!CanAllocate(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * sizeof(Pixel))) return false;
    try {
        target = Surface(width, height);
    } catch (const std::bad_alloc&) {
        FreeSurface(target);
        return false;
    }
    return true;
}

void FreeSurface(Surface& target) { target = Surface(); }

namespace {

template <typename Combine>
void blitRows(Surface& target, int dx, int dy, int w, int h, const Surface& source, int sx, int sy,
              Combine combine)
{
    for (int row = 0; row < h; ++row) {
        Pixel* out = target.scanline(dy + row) + dx;
        const Pixel* in = source.scanline(sy + row) + sx;
        for (int i = 0; i < w; ++i) out[i] = combine(out[i], in[i]);
    }
}

}  // namespace

void Blit(Surface& target, int dx, int dy, int w, int h, const Surface& source, int sx, int sy, RasterOp op)
{
    if (op == RasterOp::Whiteness) {
        FillRect(target, Rect::fromSize(dx, dy, w, h), kWhite);
        return;
    }
    // Clip the block against the target, then against the source, moving both corners together.
    auto clipAxis = [](int& d, int& s, int& len, int targetSize, int sourceSize) {
        // For d = -3, s = 0, len = 10, a target of 5 and a source of 20, skip is 3: d becomes 0, s
        // 3 and len 7, then 5 at the target's end. A block wholly outside ends with len at zero or
        // below.
        const int skip = std::max({0, -d, -s});
        d += skip;
        s += skip;
        len -= skip;
        len = std::min({len, targetSize - d, sourceSize - s});
    };
    clipAxis(dx, sx, w, target.width(), source.width());
    clipAxis(dy, sy, h, target.height(), source.height());
    if (w <= 0 || h <= 0 || target.isNull() || source.isNull()) return;

    switch (op) {
    case RasterOp::Copy:
        for (int row = 0; row < h; ++row)
            std::copy_n(source.scanline(sy + row) + sx, w, target.scanline(dy + row) + dx);
        break;
    case RasterOp::And:
        blitRows(target, dx, dy, w, h, source, sx, sy, [](Pixel d, Pixel s) { return d & s; });
        break;
    case RasterOp::Invert:
        // XOR of two opaque pixels clears the alpha byte, so it is masked off and set again; And
        // keeps 0xFF by itself.
        blitRows(target, dx, dy, w, h, source, sx, sy,
                 [](Pixel d, Pixel s) { return ((d ^ s) & kColourBits) | kBlack; });
        break;
    case RasterOp::Whiteness:
        break;
    }
}

void BlitMasked(Surface& target, int dx, int dy, const Surface& mask, const Surface& image)
{
    const Rect block = Rect::fromSize(dx, dy, mask.width(), mask.height()).intersected(target.rect());
    if (block.isEmpty() || image.width() != mask.width() || image.height() != mask.height()) return;
    const int w = block.width();
    for (int y = block.top; y < block.bottom; ++y) {
        Pixel* out = target.scanline(y) + block.left;
        const Pixel* m = mask.scanline(y - dy) + (block.left - dx);
        const Pixel* in = image.scanline(y - dy) + (block.left - dx);
        // A white mask pixel with a black image pixel keeps the target's colour; a black mask
        // pixel gives the image's colour, whatever lay there.
        for (int i = 0; i < w; ++i) out[i] = (((out[i] & m[i]) ^ in[i]) & kColourBits) | kBlack;
    }
}

void FillRect(Surface& target, const Rect& r, Pixel colour)
{
    const Rect clipped = r.intersected(target.rect());
    for (int y = clipped.top; y < clipped.bottom; ++y)
        std::fill_n(target.scanline(y) + clipped.left, clipped.width(), colour);
}

void FillRegion(Surface& target, const Region& region, Pixel colour, int dx, int dy)
{
    const Rect bounds = target.rect();
    for (const Region::Band& band : region.bands()) {
        const int top = std::max(band.top + dy, 0);
        const int bottom = std::min(band.bottom + dy, bounds.bottom);
        if (top >= bottom) continue;
        for (const Region::Span& span : region.spans(band)) {
            const int left = std::max(span.left + dx, 0);
            const int right = std::min(span.right + dx, bounds.right);
            // A span moved off the surface gives reversed ends, such as 2 to 5 moved by -6: left
            // 0, right -1. std::fill must not get such a range.
            if (left >= right) continue;
            for (int y = top; y < bottom; ++y) std::fill(target.scanline(y) + left, target.scanline(y) + right, colour);
        }
    }
}

void FrameRegion(Surface& target, const Region& region, Pixel colour, int dx, int dy)
{
    // The frame is taken before clipping, so a region cut off by the surface's edge gets no line
    // along that edge.
    FillRegion(target, region.frame(), colour, dx, dy);
}

void DrawRectangle(Surface& target, const Rect& r)
{
    if (r.isEmpty()) return;
    FillRect(target, r, kBlack);
    // For a 4 x 3 rectangle this whitens the 2 inner pixels of 12, leaving 10 black.
    FillRect(target, {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, kWhite);
}
