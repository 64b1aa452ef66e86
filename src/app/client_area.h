#pragma once

#include "platform/rect.h"

#include <QPoint>

class PieceWindow;
class QRect;
class QWidget;
class Surface;

// What the client area of a window holding pieces (the board's or a tray's) shows: its
// composite surface, or, during the one repaint that ShowOnScreen asks for, pixels floating
// over it (they go at the next repaint).
class ClientPresenter {
public:
    void ShowOnScreen(QWidget& client, const Rect& area, const Surface& pixels);
    // Paints `wanted` of the client: `surface` where it lies inside `within`, white elsewhere.
    void Paint(QWidget& client, const QRect& wanted, const Surface& surface, const QRect& within) const;

private:
    const Surface* floating_ = nullptr;
    QPoint floatingAt_;
};

// The widget that is the client area of a window holding pieces (the board's or a tray's).
[[nodiscard]] const QWidget* ClientWidgetOf(const PieceWindow& window);

// A point of the client area `from` in the client coordinates of the window `to`.
[[nodiscard]] Point MapClientPoint(const QWidget& from, const PieceWindow& to, Point p);
