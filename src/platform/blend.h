#pragma once

#include "platform/rect.h"
#include "platform/surface.h"

// Lays `source` faintly over the pixels of `area` of `target`: the target pixel at (x, y) takes
// the source pixel at (x - offset.x, y - offset.y), each colour channel mixed in at `strength`
// of 255 (0 leaves the target, 255 copies the source). Only the part of `area` that lies in
// both surfaces changes.
void BlendOver(Surface& target, const Rect& area, const Surface& source, Point offset, int strength);
