#pragma once

#include "platform/rect.h"
#include "platform/region.h"
#include "platform/shape_drawing.h"

#include <cstdint>

class Holder;
class Surface;

// How far a piece may lie from where it fits, on each axis, and still be set or joined there.
inline constexpr int kSnapDistance = 4;

// The kind of one piece edge. Across every inner seam of a jigsaw puzzle one side is Tab and
// the other Socket, so the two kinds add up to 3.
enum class EdgeKind : std::int32_t { Unset = -1, Flat = 0, Tab = 1, Socket = 2 };

// The kind that meets `kind` across a seam: a tab meets a socket and a socket a tab.
[[nodiscard]] constexpr EdgeKind OppositeEdge(EdgeKind kind)
{
    return kind == EdgeKind::Tab ? EdgeKind::Socket : EdgeKind::Tab;
}

enum class PieceStyle : std::int32_t { Rectangles = 1, Jigsaw = 2 };

// Which of a piece's four neighbours are set at home; set pieces draw no line toward them.
struct SetNeighbours {
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
};

struct BoundsOptions {
    bool atPosition = false;    // at (x, y) instead of (0, 0)
    bool withoutTabs = false;   // each Tab side pulled in by the tab depth: the cell
    bool withoutKnobs = false;  // each side that is not Flat pulled in by the tab depth: the solid core
};

enum class Redraw { No, Yes };

// How far a tab of knob size `knobSize` reaches beyond its cell, and a socket into it: the
// knob's diameter. Wider types keep the sum of an unchecked size from overflowing.
template <typename Size>
[[nodiscard]] constexpr Size TabDepth(Size knobSize)
{
    return 2 * knobSize;
}

// One piece of the puzzle, indexed by its grid position (row × columns + column). Its outline
// is a region in piece-local coordinates, (0, 0) being the top-left of its bounding box. The
// piece's position is in the coordinates of the window that holds it; a set piece keeps its
// home in unscrolled board coordinates and never moves again.
//
// The surfaces and window are borrowed: the puzzle's picture, and the holding window's
// composite surface.
class Piece {
public:
    Region region;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int pictureX = 0;
    int pictureY = 0;
    int homeX = 0;
    int homeY = 0;
    int level = 0;
    int knobSize = 0;
    EdgeKind topEdge = EdgeKind::Unset;
    EdgeKind bottomEdge = EdgeKind::Unset;
    EdgeKind rightEdge = EdgeKind::Unset;
    EdgeKind leftEdge = EdgeKind::Unset;
    int upNeighbour = -1;
    int downNeighbour = -1;
    int leftNeighbour = -1;
    int rightNeighbour = -1;
    int groupId = 0;
    const Surface* pictureDC = nullptr;
    Holder* holder = nullptr;
    bool set = false;
    bool visible = true;
    bool grouped = false;
    bool drawOutline = false;
    bool drawSetOutline = false;

    // Stores the new position unless the piece is set; with Redraw::Yes draws the piece there.
    void MoveTo(int newX, int newY, Redraw redraw);
    // The point (coordinates of `in`'s window) lies on this loose piece's outline. The box test
    // takes both ends, so a point on the right or bottom edge goes on to the region test.
    [[nodiscard]] bool HitTest(const Holder* in, int px, int py) const;
    // Within kSnapDistance of home on both axes, for a loose piece on the board; (bx, by) is
    // the piece's position in unscrolled board coordinates.
    [[nodiscard]] bool IsNearHome(int bx, int by) const;
    [[nodiscard]] Rect GetBounds(BoundsOptions options = {}) const;

    // Cuts the outline from the cell (x, y, width, height within the picture), the edges and
    // knobSize, widens the box for the tabs and sets pictureX/Y and homeX/Y. Returns false
    // when the outline's memory could not be had; the piece is then left without an outline.
    bool BuildOutline(int originX, int originY);

    // The depth a tab reaches out of the piece's cell, and a socket into it.
    [[nodiscard]] int tabDepth() const { return TabDepth(knobSize); }

    // Draws the part of the piece inside `clip` (in the piece's stored coordinates) into its
    // holder's composite surface at (clip.left - dx, clip.top - dy), with the outline its
    // state asks for.
    void Draw(const Rect& clip, int dx, int dy, SetNeighbours setNeighbours) const;

    // The outline this piece is drawn with, in piece-local coordinates: whether it has one and
    // where set neighbours leave gaps in it.
    [[nodiscard]] ShapeOutline OutlineOf(SetNeighbours setNeighbours) const;
    // The outline's pixels as a region, in piece-local coordinates.
    [[nodiscard]] Region OutlinePixels(SetNeighbours setNeighbours) const;
};
