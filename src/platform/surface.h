#pragma once

#include "platform/rect.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

class Region;

// One pixel: 0xAARRGGBB with the alpha byte always 0xFF (opaque), the layout of
// QImage::Format_RGB32, so a surface can be shown without conversion.
using Pixel = std::uint32_t;
inline constexpr Pixel kBlack = 0xFF000000u;
inline constexpr Pixel kWhite = 0xFFFFFFFFu;
inline constexpr Pixel kColourBits = 0x00FFFFFFu;

// Where a surface's pixels live. Large surfaces (a picture of many megapixels) ask the system
// for big memory pages: drawing reads their rows far apart, and with small pages nearly every
// row read first waits for the address translation.
struct PixelAllocator {
    using value_type = Pixel;
    template <typename U>
    struct rebind {
        static_assert(std::is_same_v<U, Pixel>, "pixels only");
        using other = PixelAllocator;
    };
    PixelAllocator() = default;
    [[nodiscard]] Pixel* allocate(std::size_t n);
    void deallocate(Pixel* p, std::size_t n) noexcept;
    friend bool operator==(const PixelAllocator&, const PixelAllocator&) = default;
};

// An off-screen 32-bit RGB pixel buffer. An empty (null) surface has no pixels; every
// drawing call on it does nothing. Surfaces are values: copying one copies its pixels.
class Surface {
public:
    Surface() = default;
    Surface(int width, int height, Pixel fill = kWhite);

    [[nodiscard]] bool isNull() const { return pixels_.empty(); }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] Rect rect() const { return {0, 0, width_, height_}; }

    [[nodiscard]] Pixel* scanline(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    [[nodiscard]] const Pixel* scanline(int y) const
    {
        return pixels_.data() + static_cast<std::size_t>(y) * width_;
    }
    [[nodiscard]] Pixel pixel(int x, int y) const { return scanline(y)[x]; }
    void setPixel(int x, int y, Pixel p) { scanline(y)[x] = p; }

    friend bool operator==(const Surface&, const Surface&) = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel, PixelAllocator> pixels_;
};

// Makes `target` a surface of the given size; its pixels are white. Reuses the buffer when the
// size is unchanged. Returns false, leaving `target` empty, when the size is negative or the
// memory cannot be had.
[[nodiscard]] bool MakeSurface(Surface& target, int width, int height);
// Releases the pixels of `target`; it becomes empty.
void FreeSurface(Surface& target);

// The raster operations of Blit, bitwise on the colour bits.
enum class RasterOp {
    Copy,       // destination = source
    And,        // destination = destination AND source
    Invert,     // destination = destination XOR source (SRCINVERT)
    Whiteness,  // destination = white; the source is not read
};

// Combines the w x h block of `source` at (sx, sy) into `target` at (dx, dy). The block is
// clipped to both surfaces: pixels that fall outside either are left alone.
void Blit(Surface& target, int dx, int dy, int w, int h, const Surface& source, int sx, int sy, RasterOp op);

// Blit with And of `mask` then Invert of `image` (two surfaces of one size) at (dx, dy), in one
// pass over the target: how a masked picture goes down.
void BlitMasked(Surface& target, int dx, int dy, const Surface& mask, const Surface& image);

// Fills the part of `r` inside the surface.
void FillRect(Surface& target, const Rect& r, Pixel colour);
// Fills the pixels of `region` moved by (dx, dy) that lie inside the surface.
void FillRegion(Surface& target, const Region& region, Pixel colour, int dx = 0, int dy = 0);
// Draws the 1-pixel frame of `region` (its border pixels) moved by (dx, dy).
void FrameRegion(Surface& target, const Region& region, Pixel colour, int dx = 0, int dy = 0);
// A rectangle with the default pen and brush: a black 1-pixel outline on the rectangle's own
// border pixels, white inside.
void DrawRectangle(Surface& target, const Rect& r);
