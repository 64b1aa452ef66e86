#pragma once

#include "model/piece_window.h"

#include <QMdiArea>

struct Game;
class TooltipController;

// The client area of the main window: the toolbar strip lies over its top and the board fills
// the rest. Its viewport shows the board's composite surface from boardTop down, and trays
// (child windows) will lie over it. Board coordinates are this widget's coordinates.
class BoardView final : public QMdiArea, public PieceWindow {
    Q_OBJECT
public:
    BoardView(Game& game, QWidget* parent);

    void SetTooltip(TooltipController* tooltip) { tooltip_ = tooltip; }
    void Refresh(const Rect& rect) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    Game& game_;
    TooltipController* tooltip_ = nullptr;
};
