#pragma once

#include "platform/rect.h"

class Surface;

// A window in which pieces lie: the board or a tray. The model and the play engine reach
// windows only through this; the widgets implement it. Coordinates are the window's client
// coordinates unless said otherwise.
class PieceWindow {
public:
    virtual ~PieceWindow() = default;
    // Shows the rectangle of the window's composite surface at once.
    virtual void Refresh(const Rect& rect) = 0;
    // Shows `pixels` at `area` on the window's screen only, over what it presents, until the
    // next Refresh of that part: the composite surface is not changed.
    virtual void ShowOnScreen(const Rect& area, const Surface& pixels) = 0;
    // A point of this window in the client coordinates of `other`.
    [[nodiscard]] virtual Point MapTo(const PieceWindow& other, Point p) const = 0;
    // The whole window, frame included, in the board's client coordinates.
    [[nodiscard]] virtual Rect RectOnBoard() const = 0;
};
