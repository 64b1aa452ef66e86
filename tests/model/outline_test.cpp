#include "model/piece.h"

#include <gtest/gtest.h>

namespace {

// The circle inscribed in a square, judged independently of Region: a pixel is in when its
// centre lies inside or on the circle.
bool InCircle(const Rect& square, int u, int v)
{
    const double r = square.width() / 2.0;
    const double dx = u + 0.5 - (square.left + r);
    const double dy = v + 0.5 - (square.top + r);
    return dx * dx + dy * dy <= r * r;
}

Piece Cell(int x, int y, int w, int h, int k, EdgeKind top, EdgeKind bottom, EdgeKind right, EdgeKind left)
{
    Piece p;
    p.x = x;
    p.y = y;
    p.width = w;
    p.height = h;
    p.knobSize = k;
    p.topEdge = top;
    p.bottomEdge = bottom;
    p.rightEdge = right;
    p.leftEdge = left;
    return p;
}

TEST(BuildOutline, WorkedExampleComesOutPixelForPixel)
{
    // A 40 x 32 cell with k = 4: left Tab, top Socket, right Socket, bottom Tab.
    Piece p = Cell(100, 64, 40, 32, 4, EdgeKind::Socket, EdgeKind::Tab, EdgeKind::Socket, EdgeKind::Tab);
    ASSERT_TRUE(p.BuildOutline(300, 200));
    EXPECT_EQ(p.width, 48);
    EXPECT_EQ(p.height, 40);
    EXPECT_EQ(p.x, 92);
    EXPECT_EQ(p.y, 64);
    EXPECT_EQ(p.pictureX, 92);
    EXPECT_EQ(p.pictureY, 64);
    EXPECT_EQ(p.homeX, 392);
    EXPECT_EQ(p.homeY, 264);

    const Rect body{8, 0, 48, 32};
    const Rect leftTab{0, 12, 8, 20}, leftNeck{4, 12, 8, 20};
    const Rect topSocket{24, 0, 32, 8}, topNeck{24, 0, 32, 4};
    const Rect rightSocket{40, 12, 48, 20}, rightNeck{44, 12, 48, 20};
    const Rect bottomTab{24, 32, 32, 40}, bottomNeck{24, 32, 32, 36};
    for (int v = -1; v <= 41; ++v)
        for (int u = -1; u <= 49; ++u) {
            bool in = body.contains(u, v) || InCircle(leftTab, u, v) || leftNeck.contains(u, v);
            if (InCircle(topSocket, u, v) || topNeck.contains(u, v)) in = false;
            if (InCircle(rightSocket, u, v) || rightNeck.contains(u, v)) in = false;
            if (InCircle(bottomTab, u, v) || bottomNeck.contains(u, v)) in = true;
            ASSERT_EQ(p.region.contains(u, v), in) << u << "," << v;
        }
    // A few pixels named outright: the tip of the left tab, the socket's mouth, the tab's edge.
    EXPECT_TRUE(p.region.contains(0, 15));
    EXPECT_FALSE(p.region.contains(0, 12));
    EXPECT_FALSE(p.region.contains(28, 0));
    EXPECT_TRUE(p.region.contains(23, 0));
    EXPECT_FALSE(p.region.contains(47, 16));
    EXPECT_TRUE(p.region.contains(27, 39));
}

TEST(BuildOutline, PlainRectangles)
{
    struct Case {
        const char* what;
        int k;
        EdgeKind top, bottom, right, left;
    };
    const Case cases[] = {
        {"all flat", 4, EdgeKind::Flat, EdgeKind::Flat, EdgeKind::Flat, EdgeKind::Flat},
        {"knob size 0", 0, EdgeKind::Tab, EdgeKind::Socket, EdgeKind::Tab, EdgeKind::Socket},
    };
    for (const Case& c : cases) {
        Piece p = Cell(10, 20, 30, 25, c.k, c.top, c.bottom, c.right, c.left);
        ASSERT_TRUE(p.BuildOutline(0, 0));
        EXPECT_EQ(p.region, Region::rect({0, 0, 30, 25})) << c.what;
        EXPECT_EQ(p.GetBounds({.atPosition = true}), (Rect{10, 20, 40, 45})) << c.what;
    }
}

TEST(BuildOutline, TabsOnAllSidesTouchTheBoxOnlyAtTheKnobs)
{
    const int k = 5;
    Piece p = Cell(50, 50, 40, 30, k, EdgeKind::Tab, EdgeKind::Tab, EdgeKind::Tab, EdgeKind::Tab);
    ASSERT_TRUE(p.BuildOutline(0, 0));
    EXPECT_EQ(p.width, 40 + 4 * k);
    EXPECT_EQ(p.height, 30 + 4 * k);
    EXPECT_EQ(p.region.boundingRect(), (Rect{0, 0, p.width, p.height}));
    // Along each side of the box only the knob's few middle pixels belong to the piece.
    for (int u = 0; u < p.width; ++u) {
        const bool knob = u >= 2 * k + 20 - k && u < 2 * k + 20 + k;
        if (!knob) {
            EXPECT_FALSE(p.region.contains(u, 0)) << u;
            EXPECT_FALSE(p.region.contains(u, p.height - 1)) << u;
        }
    }
    for (int v = 0; v < p.height; ++v) {
        const bool knob = v >= 2 * k + 15 - k && v < 2 * k + 15 + k;
        if (!knob) {
            EXPECT_FALSE(p.region.contains(0, v)) << v;
            EXPECT_FALSE(p.region.contains(p.width - 1, v)) << v;
        }
    }
}

TEST(BuildOutline, RebuildingReplacesTheOutline)
{
    // The file reader cuts again pieces that already have an outline: the new edges alone
    // decide the shape, and nothing of the old tabs remains.
    const EdgeKind t = EdgeKind::Tab, s = EdgeKind::Socket, n = EdgeKind::Flat;
    Piece first = Cell(10, 10, 20, 20, 2, t, t, t, t);
    ASSERT_TRUE(first.BuildOutline(0, 0));
    Piece rebuilt = Cell(10, 10, 20, 20, 2, s, n, s, n);
    Piece fresh = rebuilt;
    rebuilt.region = first.region;  // the cell and the new edges, the old outline still held
    ASSERT_TRUE(rebuilt.BuildOutline(0, 0));
    ASSERT_TRUE(fresh.BuildOutline(0, 0));
    EXPECT_EQ(rebuilt.region, fresh.region);
}

}  // namespace
