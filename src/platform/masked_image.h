#pragma once

#include "platform/rect.h"
#include "platform/surface.h"

class Region;

// The two surfaces through which a shaped picture is drawn onto any surface without clipping
// regions: the mask (black inside the shape, white outside) goes down with AND, then the
// image (the picture inside the shape, black outside) with XOR. Outside the shape the target
// keeps its pixels; inside it takes the image's.
//
// A masked image covers one `area` of the shape's own coordinates, so a caller that needs only
// part of a large shape pays only for that part.
struct MaskedImage {
    Rect area;      // the part of the shape's coordinates that the two surfaces cover
    Surface image;
    Surface mask;
};

// Builds the mask and image of `shape` over `area`. The shape's point p shows the picture's
// pixel at pictureAt + p; parts of the shape outside the picture stay white.
[[nodiscard]] MaskedImage MakeMaskedImage(const Region& shape, const Rect& area, const Surface& picture,
                                          Point pictureAt);

// Paints the pixels of `pixels` (shape coordinates) black into the image: outlines.
void BlackenImage(MaskedImage& masked, const Region& pixels);

// Draws the masked image onto `target` with its area's top-left at (x, y): mask with AND,
// then image with XOR.
void DrawMasked(Surface& target, int x, int y, const MaskedImage& masked);
