#pragma once

#include "platform/rect.h"

// A window in which pieces lie: the board or a tray. The model and the play engine reach
// windows only through this; the widgets implement it.
class PieceWindow {
public:
    virtual ~PieceWindow() = default;
    // Shows the rectangle (client coordinates) of the window's composite surface at once.
    virtual void Refresh(const Rect& rect) = 0;
};
