#pragma once

#include "platform/rect.h"

class Puzzle;
class Surface;

// The light that sweeps once over a finished picture, left to right: a band of the frame's
// view lightened toward white, most at its middle. It is drawn into the board's composite
// surface over what the pieces show, and the next step draws that part again as it is.

// Where the band lies at step `t` of a sweep over `frame`: at 0 it has not entered yet, at 1
// it has left on the right (both empty). Cut to the frame.
[[nodiscard]] Rect SweepBand(const Rect& frame, double t);

// Moves each pixel of `band` toward white, by up to half the way at the band's middle column
// and by nothing at its edges.
void LightenBand(Surface& surface, const Rect& band);

// One step of the sweep at `t` over the frame's view: `lastBand` is drawn again as the pieces
// show it, the new band is lightened, and both are shown. Answers the new band, for the next step.
Rect StepSweep(Puzzle& puzzle, const Rect& lastBand, double t);
