#pragma once

#include "model/piece_window.h"
#include "app/tray_window.h"

#include <QMdiArea>
#include <QPoint>

struct Game;

// The client area of the main window: the toolbar strip lies over its top and the board fills
// the rest. Its viewport shows the board's composite surface from boardTop down, and trays
// (child windows) will lie over it. Board coordinates are this widget's coordinates. Clicks,
// releases and pointer moves over the board go out as signals, as plain points; every press
// is a click, the second press of a double click too.
class BoardView final : public QMdiArea, public PieceWindow {
    Q_OBJECT
public:
    BoardView(Game& game, QWidget* parent);

    void Refresh(const Rect& rect) override;
    void ShowOnScreen(const Rect& area, const Surface& pixels) override;
    [[nodiscard]] Point MapTo(const PieceWindow& other, Point p) const override;
    [[nodiscard]] Rect RectOnBoard() const override;

signals:
    void clicked(QPoint at);
    // The left button let go (screen coordinates: a drag may end over a tray).
    void released(QPoint global);
    void pointerMoved(QPoint at);
    // The client area took a new size (at the first show under a window manager, or later).
    void resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Game& game_;
    ClientPresenter presenter_;
};
