#include "app/board_view.h"

#include "app/game.h"
#include "platform/qt_image.h"
#include "shell/tooltip.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

BoardView::BoardView(Game& game, QWidget* parent) : QMdiArea(parent), game_(game)
{
    setObjectName(QStringLiteral("board"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setBackground(Qt::white);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void BoardView::Refresh(const Rect& rect)
{
    viewport()->repaint(QRect(rect.left, rect.top, rect.width(), rect.height()));
}

void BoardView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), Qt::white);
    const ShellState& shell = game_.shell;
    if (shell.boardSurface.isNull()) return;
    // Only the board is painted from the composite surface; the toolbar row paints itself.
    const QRect board(shell.boardLeft, shell.boardTop, viewport()->width() - shell.boardLeft,
                      viewport()->height() - shell.boardTop);
    const QRect area = board.intersected(event->rect());
    if (area.isEmpty()) return;
    painter.drawImage(area.topLeft(), SurfaceImage(shell.boardSurface), area);
}

void BoardView::mouseMoveEvent(QMouseEvent* event)
{
    if (tooltip_ != nullptr) tooltip_->BoardMove();
    QMdiArea::mouseMoveEvent(event);
}
