#pragma once

#include "platform/surface.h"

#include <QImage>

// Draws `picture` stretched over the whole of `target`, ignoring the aspect ratio. Along each
// axis a target pixel is the average of the picture's pixels it covers when shrinking, and a
// blend of the two nearest pixel centres when growing; transparent parts come out over white,
// every pixel opaque. It works row by row on the calling thread with scratch of a few rows of
// the picture's width, so it never waits for another thread (none may be startable when memory
// is short) and never holds a second copy of either image. False when the scratch cannot be
// had; `target` is then partly drawn.
[[nodiscard]] bool ScalePicture(Surface& target, const QImage& picture);
