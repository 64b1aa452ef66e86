#include "app/board_view.h"

#include "app/game.h"
#include "app/tray_window.h"

#include <QMouseEvent>
#include <QResizeEvent>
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

void BoardView::ShowOnScreen(const Rect& area, const Surface& pixels) { presenter_.ShowOnScreen(*viewport(), area, pixels); }

Point BoardView::MapTo(const PieceWindow& other, Point p) const { return MapClientPoint(*viewport(), other, p); }

Rect BoardView::RectOnBoard() const { return {0, 0, width(), height()}; }

void BoardView::paintEvent(QPaintEvent* event)
{
    // The board is painted from its composite surface from boardTop down; whatever the surface
    // does not cover (before any picture, or past its edges) is the white background.
    const ShellState& shell = game_.shell;
    const QRect board(shell.boardLeft, shell.boardTop, viewport()->width() - shell.boardLeft,
                      viewport()->height() - shell.boardTop);
    presenter_.Paint(*viewport(), event->rect(), shell.boardSurface, board);
}

void BoardView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) emit clicked(event->position().toPoint());
    QMdiArea::mousePressEvent(event);
}

void BoardView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A piece is picked up by one click and put down by the next, however quick: Qt delivers
    // the second press of a quick pair only as this event.
    if (event->button() == Qt::LeftButton) emit clicked(event->position().toPoint());
    QMdiArea::mouseDoubleClickEvent(event);
}

void BoardView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) emit released(event->globalPosition().toPoint());
    QMdiArea::mouseReleaseEvent(event);
}

void BoardView::mouseMoveEvent(QMouseEvent* event)
{
    emit pointerMoved(event->position().toPoint());
    QMdiArea::mouseMoveEvent(event);
}

void BoardView::resizeEvent(QResizeEvent* event)
{
    QMdiArea::resizeEvent(event);
    emit resized();
}
