/*
 * Checks Region against plain sets of pixel coordinates, which are slow but simple enough to serve
 * as the expected answer. Random regions are built from a few rectangles, expanded pixel by pixel
 * through their bands and spans, and compared with the same operation done on the sets. Fixed
 * cases pin down what random ones could miss: half-open edges, circle rows, empty input and
 * translation.
 */
#include "platform/region.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>

namespace {

using PixelSet = std::set<std::pair<int, int>>;

PixelSet PixelsOf(const Region& r)
{
    PixelSet out;
    for (const auto& band : r.bands())
        for (const auto& span : r.spans(band))
            for (int y = band.top; y < band.bottom; ++y)
                for (int x = span.left; x < span.right; ++x) out.insert({x, y});
    return out;
}

// A random region of a few rectangles inside a 24 x 24 area.
Region RandomRegion(std::mt19937& rng)
{
    // The draws are edges, not pixels: 24 is included as a right or bottom edge, so the pixels
    // stay within 0..23.
    std::uniform_int_distribution<int> coord(0, 24);
    Region r;
    // A count of 0 leaves the region empty, so the operations also meet empty operands.
    const int count = std::uniform_int_distribution<int>(0, 5)(rng);
    for (int i = 0; i < count; ++i) {
        int a = coord(rng), b = coord(rng), c = coord(rng), d = coord(rng);
        // Sorting each pair keeps the edges in order; two equal draws give an empty rectangle,
        // which must add nothing.
        r.unite(Region::rect({std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d)}));
    }
    return r;
}

TEST(Region, RectangleCoversHalfOpenRange)
{
    const Region r = Region::rect({2, 3, 5, 7});
    EXPECT_TRUE(r.contains(2, 3));
    EXPECT_TRUE(r.contains(4, 6));
    EXPECT_FALSE(r.contains(5, 3));
    EXPECT_FALSE(r.contains(2, 7));
    EXPECT_EQ(r.boundingRect(), (Rect{2, 3, 5, 7}));
    EXPECT_EQ(r.area(), 12);
    // Zero width and, in the next check, a right edge left of the left one both count as empty.
    EXPECT_TRUE(Region::rect({4, 4, 4, 9}).isEmpty());
    EXPECT_TRUE(Region::rect({4, 4, 3, 9}).isEmpty());
}

TEST(Region, CircleIsSymmetricAndTranslationInvariant)
{
    // Odd diameters centre the circle on a pixel, even ones between pixels, so both kinds of
    // rounding are covered.
    for (int d = 1; d <= 40; ++d) {
        const Region c = Region::ellipse({0, 0, d, d});
        ASSERT_TRUE(c.isValid());
        for (int y = 0; y < d; ++y)
            for (int x = 0; x < d; ++x) {
                const bool in = c.contains(x, y);
                ASSERT_EQ(in, c.contains(d - 1 - x, y)) << d << " mirrored in x at " << x << "," << y;
                ASSERT_EQ(in, c.contains(x, d - 1 - y)) << d << " mirrored in y at " << x << "," << y;
                ASSERT_EQ(in, c.contains(y, x)) << d << " transposed at " << x << "," << y;
            }
        for (auto [dx, dy] : {std::pair{7, -3}, {-1000, 123}, {1, 1}})
            ASSERT_EQ(Region::ellipse({dx, dy, dx + d, dy + d}), c.translated(dx, dy)) << d;
    }
}

TEST(Region, CircleOfDiameterEightHasTheExpectedRows)
{
    // Pixel centres inside the circle of radius 4 about (4, 4).
    const Region c = Region::ellipse({0, 0, 8, 8});
    // Row 0 has its centre 3.5 above the middle: 16 - 12.25 = 3.75 leaves a half width of about
    // 1.94, which takes in the centres at 0.5 and 1.5 on either side, so 4 pixels.
    const int widths[8] = {4, 6, 8, 8, 8, 8, 6, 4};
    for (int y = 0; y < 8; ++y) {
        int count = 0;
        for (int x = 0; x < 8; ++x) count += c.contains(x, y) ? 1 : 0;
        EXPECT_EQ(count, widths[y]) << "row " << y;
    }
    EXPECT_EQ(c.boundingRect(), (Rect{0, 0, 8, 8}));
}

TEST(Region, SetOperationsMatchPixelSets)
{
    std::mt19937 rng(20261218);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        const Region a = RandomRegion(rng);
        // The ellipse is merged in so that b has curved edges as well as straight ones.
        const Region b = RandomRegion(rng).united(Region::ellipse({3, 5, 17, 14}));
        const PixelSet pa = PixelsOf(a);
        const PixelSet pb = PixelsOf(b);
        PixelSet uni = pa, inter, diff;
        uni.insert(pb.begin(), pb.end());
        // Splits a in one pass: pixels also in b form the intersection, the others the difference.
        for (const auto& p : pa) (pb.count(p) ? inter : diff).insert(p);

        const Region u = a.united(b);
        const Region i = a.intersected(b);
        const Region d = a.subtracted(b);
        ASSERT_TRUE(u.isValid() && i.isValid() && d.isValid());
        EXPECT_EQ(PixelsOf(u), uni);
        EXPECT_EQ(PixelsOf(i), inter);
        EXPECT_EQ(PixelsOf(d), diff);
        // One representation per pixel set: building the same set another way compares equal.
        EXPECT_EQ(d.united(i), a);
        EXPECT_EQ(u, b.united(a));
        // The range reaches past the 0..23 area on every side, so lookups outside the region are
        // tested too.
        for (int y = -1; y <= 25; ++y)
            for (int x = -1; x <= 25; ++x) ASSERT_EQ(u.contains(x, y), uni.count({x, y}) == 1);
    }
}

TEST(Region, FrameIsTheBorderPixels)
{
    // The inner 2 x 1 pixels have all four neighbours inside and drop out, leaving 10 of 12.
    EXPECT_EQ(Region::rect({0, 0, 4, 3}).frame(), Region::rect({0, 0, 4, 3}).subtracted(Region::rect({1, 1, 3, 2})));
    EXPECT_EQ(Region::rect({0, 0, 2, 2}).frame(), Region::rect({0, 0, 2, 2}));

    std::mt19937 rng(7);
    for (int round = 0; round < 100; ++round) {
        const Region r = RandomRegion(rng).united(Region::ellipse({2, 2, 20, 20}));
        const PixelSet pixels = PixelsOf(r);
        PixelSet border;
        for (auto [x, y] : pixels) {
            // Only the four side neighbours count; a pixel missing just a diagonal neighbour is
            // not border.
            if (!pixels.count({x - 1, y}) || !pixels.count({x + 1, y}) || !pixels.count({x, y - 1}) ||
                !pixels.count({x, y + 1}))
                border.insert({x, y});
        }
        ASSERT_EQ(PixelsOf(r.frame()), border) << round;
    }
}

TEST(Region, BoundsTranslationAndEmptiness)
{
    Region r = Region::rect({0, 0, 3, 3}).united(Region::rect({10, 5, 12, 20}));
    EXPECT_EQ(r.boundingRect(), (Rect{0, 0, 12, 20}));
    r.translate(-5, 2);
    EXPECT_EQ(r.boundingRect(), (Rect{-5, 2, 7, 22}));
    EXPECT_TRUE(r.contains(-5, 2));
    // Before the move this was (5, 1): inside the bounding rectangle, but in the gap between the
    // two parts.
    EXPECT_FALSE(r.contains(0, 3));
    EXPECT_TRUE(Region().isEmpty());
    EXPECT_EQ(Region().boundingRect(), Rect{});
    EXPECT_TRUE(r.subtracted(r).isEmpty());
    EXPECT_TRUE(r.intersected(Region()).isEmpty());
    EXPECT_EQ(r.united(Region()), r);
}

}  // namespace
