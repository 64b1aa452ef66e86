#include "platform/cover_mask.h"
#include "platform/masked_image.h"
#include "platform/random.h"
#include "platform/region.h"
#include "platform/shape_drawing.h"
#include "platform/surface.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A surface whose pixel (x, y) holds a colour made of its coordinates.
Surface Gradient(int w, int h)
{
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.setPixel(x, y, kBlack | static_cast<Pixel>(x << 16 | y << 8 | (x ^ y)));
    return s;
}

int Below(Random& random, int n) { return random.Next() % n; }

// A shape of rectangles and circles joined and cut, like a piece with tabs and sockets.
Region RandomShape(Random& random)
{
    Region shape = Region::rect(Rect::fromSize(Below(random, 8), Below(random, 8), 10 + Below(random, 30), 10 + Below(random, 30)));
    for (int i = 0; i < 4; ++i) {
        const int d = 3 + Below(random, 12);
        const Region knob = Region::ellipse(Rect::fromSize(Below(random, 40), Below(random, 40), d, d));
        if (Below(random, 2) == 0)
            shape.unite(knob);
        else
            shape.subtract(knob);
    }
    return shape;
}

// The masked-image way of drawing a shape with its frame, holes left in the frame at the gaps.
void DrawThroughMasks(Surface& target, Point at, const Region& shape, const Rect& area, const Surface& picture,
                      Point pictureAt, const ShapeOutline& outline)
{
    MaskedImage masked = MakeMaskedImage(shape, area, picture, pictureAt);
    if (outline.drawn) {
        Region gaps;
        for (int g = 0; g < outline.gapCount; ++g) gaps.unite(Region::rect(outline.gaps[static_cast<std::size_t>(g)]));
        BlackenImage(masked, shape.frame().subtracted(gaps));
    }
    DrawMasked(target, at.x + area.left, at.y + area.top, masked);
}

// Shapes drawn part off the target and part off the picture, clipped to random areas, with and
// without outlines and gaps, come out as the masks draw them.
TEST(DrawShape, MatchesTheMaskedImage)
{
    const Surface picture = Gradient(50, 40);
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        Random random;
        random.Seed(seed);
        const Region shape = RandomShape(random);
        const Rect box = shape.boundingRect();
        const Rect area = Below(random, 3) == 0 ? box
                                                : Rect{box.left + Below(random, 10), box.top + Below(random, 10),
                                                       box.right - Below(random, 10), box.bottom - Below(random, 10)};
        const Point at{Below(random, 70) - 30, Below(random, 70) - 30};
        const Point pictureAt{Below(random, 40) - 20, Below(random, 40) - 20};
        ShapeOutline outline{.drawn = Below(random, 4) != 0};
        for (int g = Below(random, 5); g > 0; --g)
            outline.addGap(Rect::fromSize(Below(random, 40), Below(random, 40), 1 + Below(random, 20), 1 + Below(random, 6)));
        Surface drawn(48, 44, 0xFF336699u);
        Surface expected = drawn;
        DrawShape(drawn, at, shape, area, picture, pictureAt, outline);
        DrawThroughMasks(expected, at, shape, area, picture, pictureAt, outline);
        ASSERT_EQ(drawn, expected);
    }
}

// A stack of shapes, some wider than a word of the mask, painted from the top down each onto
// the pixels not yet painted, shows inside the mask's area what drawing them from the bottom up
// shows; what no shape covers is left unpainted and is exactly what the mask hands back.
TEST(DrawShapeUnder, PaintingFromTheTopDownShowsTheStackDrawnUpwards)
{
    const Surface picture = Gradient(200, 90);
    constexpr Pixel kBackground = 0xFF336699u;
    constexpr Pixel kUnpainted = 0xFF00FF00u;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        Random random;
        random.Seed(seed);
        struct Layer {
            Region shape;
            Rect area;
            Point at;
            Point pictureAt;
            ShapeOutline outline;
        };
        std::vector<Layer> stack;  // bottom first
        for (int i = 0; i < 2 + Below(random, 8); ++i) {
            Layer layer;
            layer.shape = Below(random, 3) == 0 ? Region::rect(Rect::fromSize(0, 0, 60 + Below(random, 90), 2 + Below(random, 20)))
                                                : RandomShape(random);
            const Rect box = layer.shape.boundingRect();
            layer.area = Below(random, 2) == 0 ? box : Rect{box.left + Below(random, 8), box.top, box.right - Below(random, 8), box.bottom - Below(random, 5)};
            layer.at = {Below(random, 170) - 20, Below(random, 70) - 15};
            layer.pictureAt = {Below(random, 60) - 10, Below(random, 30) - 10};
            layer.outline.drawn = Below(random, 3) != 0;
            if (Below(random, 2) == 0) layer.outline.addGap(Rect::fromSize(Below(random, 30), 0, 1 + Below(random, 30), 3));
            stack.push_back(layer);
        }
        Surface upwards(180, 64, kBackground);
        for (const Layer& l : stack) DrawShape(upwards, l.at, l.shape, l.area, picture, l.pictureAt, l.outline);

        const Rect area{Below(random, 12) - 4, Below(random, 6), 180 - Below(random, 40), 64 - Below(random, 6)};
        CoverMask painted(area);
        Surface downwards(180, 64, kBackground);
        long long count = 0;
        for (auto l = stack.rbegin(); l != stack.rend(); ++l)
            count += DrawShapeUnder(downwards, painted, l->at, l->shape, l->area, picture, l->pictureAt, l->outline);
        painted.ForEachUnpainted([&](int y, int left, int right) {
            for (int x = left; x < right; ++x)
                if (downwards.rect().contains(x, y)) downwards.setPixel(x, y, kUnpainted);
        });

        long long covered = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 180; ++x) {
                const bool inArea = area.contains(x, y);
                bool under = false;
                for (const Layer& l : stack)
                    under = under || (l.area.contains(x - l.at.x, y - l.at.y) && l.shape.contains(x - l.at.x, y - l.at.y));
                covered += inArea && under ? 1 : 0;
                const Pixel expected = !inArea ? kBackground : under ? upwards.pixel(x, y) : kUnpainted;
                ASSERT_EQ(downwards.pixel(x, y), expected) << x << "," << y;
            }
        }
        EXPECT_EQ(count, covered);
        EXPECT_EQ(painted.IsPainted(area), covered == static_cast<long long>(area.width()) * area.height());
    }
}

TEST(DrawShape, WithoutAPictureTheShapeIsWhite)
{
    const Region shape = Region::ellipse({2, 2, 12, 12});
    Surface drawn(16, 16, kBlack);
    DrawShape(drawn, {0, 0}, shape, shape.boundingRect(), Surface(), {0, 0}, {});
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(drawn.pixel(x, y), shape.contains(x, y) ? kWhite : kBlack) << x << "," << y;
}

}  // namespace
