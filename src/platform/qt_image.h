#pragma once

#include "platform/surface.h"

#include <QImage>
#include <QSize>

class QIODevice;

// The binding between surfaces and Qt's images: decoding a picture file, showing a surface,
// and drawing a decoded picture into one.

// What a picture file's header tells before any pixel is decoded.
struct PictureInfo {
    QSize size;  // as the picture is shown, its orientation tag applied; invalid when the header tells none
    bool decodesReduced = false;  // its decoder reads a smaller copy in less time than the whole picture
};

// Reads the header of the picture in `device` (by its contents, whatever its name). An invalid
// size when the contents are no picture the readers know, or do not tell their size up front.
[[nodiscard]] PictureInfo ReadPictureInfo(QIODevice& device);

// Decodes the picture in `device` as it is shown (turned as its orientation tag says) at
// `size`, which is clamped to `ownSize`, the size ReadPictureInfo gave; an invalid `size`, or an
// invalid `ownSize`, decodes at the picture's own size. Pictures of any size are read as long as
// the machine can hold them. Null when the picture cannot be decoded or held.
[[nodiscard]] QImage DecodePicture(QIODevice& device, QSize size, QSize ownSize);

// A QImage in Format_RGB32 over the surface's own pixels, without a copy, for painting a
// window. It stays valid while the surface lives and keeps its size (MakeSurface at the same
// size reuses the pixels); painting into the image detaches it from the surface. A null
// surface gives a null image.
[[nodiscard]] QImage SurfaceImage(const Surface& surface);

// Makes `target` a width x height surface and draws `picture` smooth-scaled to exactly that
// size, ignoring its aspect ratio; transparent parts come out over white, every pixel opaque.
// False, with `target` empty, when the surface cannot be made or the picture cannot be drawn
// into it. A null picture leaves the made surface white.
[[nodiscard]] bool RenderImage(Surface& target, const QImage& picture, int width, int height);
