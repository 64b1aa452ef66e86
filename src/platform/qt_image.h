#pragma once

#include "platform/surface.h"

#include <QImage>

// The binding between surfaces and Qt's images: showing a surface, and drawing a decoded
// picture into one.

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
