#pragma once

#include "model/piece_index_list.h"
#include "platform/rect.h"
#include "platform/region.h"

class Holder;

// A set of joined pieces that moves as one. Its region is the union of the members' outlines,
// relative to the top-left of `bounds`; `x`, `y`, `width`, `height` mirror `bounds`. Members are
// kept in the order they joined, and all lie in the group's holder. Groups belong to the
// Puzzle's group list.
class PieceGroup {
public:
    int id = 0;
    Rect bounds;
    Region region;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int pictureX = 0;
    int pictureY = 0;
    int homeX = 0;
    int homeY = 0;
    Holder* holder = nullptr;
    PieceIndexList members;

    // Moves the group's box to (newX, newY), keeping its size.
    void MoveTo(int newX, int newY);
};
