/*
 * Builds the two surfaces of a masked draw with region fills and raster blits, each surface's (0,
 * 0) standing for the area's top-left.
 */
#include "platform/masked_image.h"

#include "platform/region.h"

MaskedImage MakeMaskedImage(const Region& shape, const Rect& area, const Surface& picture, Point pictureAt)
{
    MaskedImage masked{area, Surface(area.width(), area.height(), kBlack),
                       Surface(area.width(), area.height(), kWhite)};
    FillRegion(masked.image, shape, kWhite, -area.left, -area.top);
    // AND with white keeps the picture's pixel and with black stays black, so the shape has to be
    // filled white first.
    Blit(masked.image, 0, 0, area.width(), area.height(), picture, pictureAt.x + area.left,
         pictureAt.y + area.top, RasterOp::And);
    FillRegion(masked.mask, shape, kBlack, -area.left, -area.top);
    return masked;
}

void BlackenImage(MaskedImage& masked, const Region& pixels)
{
    FillRegion(masked.image, pixels, kBlack, -masked.area.left, -masked.area.top);
}

void DrawMasked(Surface& target, int x, int y, const MaskedImage& masked)
{
    BlitMasked(target, x, y, masked.mask, masked.image);
}
