/*
 * Checks the pixel surface and the masked drawing built on it by comparing pixels with values
 * worked out from coordinates. Gradient supplies source pictures whose pixels tell where they came
 * from, so a copy that is off by one shows up, while flat teal targets show which pixels were left
 * alone. Raster operations, clipping and region drawing are checked on their own first. The
 * one-pass BlitMasked is then held against two plain Blit calls, so its test relies on Blit being
 * right. Each test builds its own surfaces and none needs another to have run.
 */
#include "platform/masked_image.h"
#include "platform/region.h"
#include "platform/surface.h"

#include <gtest/gtest.h>

namespace {

constexpr Pixel kRed = 0xFFFF0000u;
// Marks pixels that drawing must leave alone. A Gradient would hold this colour only at (0, 160),
// far beyond the sizes used here.
constexpr Pixel kTeal = 0xFF00A0A0u;

// A surface whose pixel (x, y) holds a colour made of its coordinates.
Surface Gradient(int w, int h)
{
    Surface s(w, h);
    // Coordinates must stay below 256 so that each keeps to its own colour byte: pixel (3, 2)
    // becomes 0xFF030201.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.setPixel(x, y, kBlack | static_cast<Pixel>(x << 16 | y << 8 | (x ^ y)));
    return s;
}

TEST(Surface, MakeAndFree)
{
    Surface s;
    EXPECT_TRUE(s.isNull());
    ASSERT_TRUE(MakeSurface(s, 5, 4));
    EXPECT_EQ(s.width(), 5);
    EXPECT_EQ(s.height(), 4);
    EXPECT_EQ(s.pixel(4, 3), kWhite);
    s.setPixel(1, 1, kRed);
    ASSERT_TRUE(MakeSurface(s, 5, 4));  // made anew: white again
    EXPECT_EQ(s.pixel(1, 1), kWhite);
    // A refused size also drops the 5 by 4 surface held until now, so the caller is left with a
    // null surface and not the old one.
    EXPECT_FALSE(MakeSurface(s, -1, 4));
    EXPECT_TRUE(s.isNull());
    EXPECT_FALSE(MakeSurface(s, 1 << 30, 1 << 30));  // 4 EiB: refused, not a crash
    EXPECT_TRUE(s.isNull());
    ASSERT_TRUE(MakeSurface(s, 3, 3));
    FreeSurface(s);
    EXPECT_TRUE(s.isNull());
    EXPECT_EQ(s.width(), 0);
}

TEST(Surface, RasterOperationsAreBitwiseOnColourBits)
{
    struct Case {
        RasterOp op;
        Pixel dst, src, expected;
    };
    // And gives F0F0F0 & 0FFF00 = 00F000. Invert is an exclusive or on the colour bits, F0F0F0 ^
    // FFFFFF = 0F0F0F. Whiteness ignores the source.
    const Case cases[] = {
        {RasterOp::Copy, kRed, kTeal, kTeal},
        {RasterOp::And, 0xFFF0F0F0u, 0xFF0FFF00u, 0xFF00F000u},
        {RasterOp::Invert, 0xFFF0F0F0u, 0xFFFFFFFFu, 0xFF0F0F0Fu},
        {RasterOp::Invert, kRed, kRed, kBlack},  // the alpha stays opaque
        {RasterOp::Whiteness, kRed, kBlack, kWhite},
    };
    for (const Case& c : cases) {
        Surface dst(2, 2, c.dst);
        const Surface src(2, 2, c.src);
        Blit(dst, 0, 0, 2, 2, src, 0, 0, c.op);
        // Both surfaces are flat, so one pixel speaks for the whole block.
        EXPECT_EQ(dst.pixel(1, 1), c.expected) << static_cast<int>(c.op);
    }
}

TEST(Surface, BlitIsClippedToBothSurfaces)
{
    const Surface src = Gradient(6, 6);
    struct Case {
        int dx, dy, w, h, sx, sy;
    };
    // Blocks that hang off the target, off the source, or both.
    const Case cases[] = {{-2, -1, 6, 6, 0, 0}, {5, 5, 6, 6, 0, 0}, {0, 0, 8, 8, -3, 2}, {1, 2, 3, 3, 4, 4}};
    for (const Case& c : cases) {
        Surface dst(7, 7, kTeal);
        Blit(dst, c.dx, c.dy, c.w, c.h, src, c.sx, c.sy, RasterOp::Copy);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 7; ++x) {
                // The source pixel that lands on (x, y). In the third case (3, 0) shows source (0,
                // 2), while columns 0 to 2 fall left of the source and stay teal.
                const int u = x - c.dx + c.sx;
                const int v = y - c.dy + c.sy;
                const bool inBlock = x >= c.dx && x < c.dx + c.w && y >= c.dy && y < c.dy + c.h;
                const bool inSource = u >= 0 && u < 6 && v >= 0 && v < 6;
                ASSERT_EQ(dst.pixel(x, y), inBlock && inSource ? src.pixel(u, v) : kTeal)
                    << c.dx << "," << c.dy << " at " << x << "," << y;
            }
    }
}

TEST(Surface, FillRegionFrameAndRectangle)
{
    Surface s(10, 10, kTeal);
    const Region region = Region::rect({2, 2, 6, 5}).united(Region::rect({8, 8, 12, 12}));
    // The offset moves the region one pixel left, so target x is looked up at x + 1. The second
    // rectangle also runs past the surface and must be clipped.
    FillRegion(s, region, kRed, -1, 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) ASSERT_EQ(s.pixel(x, y), region.contains(x + 1, y) ? kRed : kTeal);

    Surface framed(6, 6, kWhite);
    // Right and bottom are exclusive and the frame lies inside the region, so column 4 is its last
    // black column.
    FrameRegion(framed, Region::rect({1, 1, 5, 5}), kBlack);
    EXPECT_EQ(framed.pixel(1, 1), kBlack);
    EXPECT_EQ(framed.pixel(4, 2), kBlack);
    EXPECT_EQ(framed.pixel(2, 2), kWhite);
    EXPECT_EQ(framed.pixel(0, 0), kWhite);

    Surface box(6, 6, kTeal);
    DrawRectangle(box, {1, 1, 5, 4});
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 1 && x < 5 && y >= 1 && y < 4;
            const bool border = inside && (x == 1 || x == 4 || y == 1 || y == 3);
            ASSERT_EQ(box.pixel(x, y), !inside ? kTeal : border ? kBlack : kWhite) << x << "," << y;
        }
}

TEST(MaskedImage, DrawsThePictureInsideTheShapeOnly)
{
    const Surface picture = Gradient(12, 12);
    const Region shape = Region::ellipse({0, 0, 8, 8});
    // The whole shape, and a part of it, drawn at the same place give the same pixels there.
    for (const Rect area : {Rect{0, 0, 8, 8}, Rect{3, 2, 7, 8}}) {
        Surface target(10, 10, kTeal);
        const MaskedImage masked = MakeMaskedImage(shape, area, picture, {2, 3});
        // Adding the area's corner keeps the shape's origin at (1, 1) for both areas, so one
        // expectation serves the whole shape and the part.
        DrawMasked(target, 1 + area.left, 1 + area.top, masked);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                const int u = x - 1;
                const int v = y - 1;
                const bool drawn = area.contains(u, v) && shape.contains(u, v);
                ASSERT_EQ(target.pixel(x, y), drawn ? picture.pixel(u + 2, v + 3) : kTeal) << x << "," << y;
            }
    }
}

TEST(MaskedImage, ShapeBeyondThePictureIsWhiteAndOutlinesAreBlack)
{
    const Surface picture(4, 4, kRed);
    const Region shape = Region::rect({0, 0, 6, 6});
    // The picture covers only columns and rows 0 to 3 of the shape. Pixel (4, 4) is therefore
    // white, and (0, 3) is black because the frame is painted over the picture.
    MaskedImage masked = MakeMaskedImage(shape, {0, 0, 6, 6}, picture, {0, 0});
    BlackenImage(masked, shape.frame());
    Surface target(6, 6, kTeal);
    DrawMasked(target, 0, 0, masked);
    EXPECT_EQ(target.pixel(0, 3), kBlack);
    EXPECT_EQ(target.pixel(2, 2), kRed);
    EXPECT_EQ(target.pixel(4, 4), kWhite);
}

// The one-pass masked blit leaves what the two blits leave, wherever the block falls.
TEST(Surface, BlitMaskedIsAndThenInvert)
{
    Surface mask(7, 5, kWhite);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            if ((x * 3 + y) % 4 != 0) mask.setPixel(x, y, kBlack);
    // The image is not black under every white mask pixel, so merely copying it there would differ
    // from combining it with the target.
    const Surface image = Gradient(7, 5);
    // Wholly inside, off the top left, off the bottom right, and missing the target altogether.
    for (const Point at : {Point{1, 2}, Point{-3, -2}, Point{6, 4}, Point{20, 1}}) {
        Surface oneGo = Gradient(9, 8);
        Surface twoGoes = oneGo;
        BlitMasked(oneGo, at.x, at.y, mask, image);
        Blit(twoGoes, at.x, at.y, 7, 5, mask, 0, 0, RasterOp::And);
        Blit(twoGoes, at.x, at.y, 7, 5, image, 0, 0, RasterOp::Invert);
        EXPECT_EQ(oneGo, twoGoes) << at.x << "," << at.y;
    }
}

}  // namespace
