#include "app/board_view.h"

#include "app/game.h"
#include "platform/qt_image.h"
#include "trays/tray_window.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QRegion>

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

void BoardView::ShowOnScreen(const Rect& area, const Surface& pixels)
{
    floating_ = &pixels;
    floatingAt_ = QPoint(area.left, area.top);
    viewport()->repaint(QRect(area.left, area.top, area.width(), area.height()));
    floating_ = nullptr;
}

Point BoardView::MapTo(const PieceWindow& other, Point p) const
{
    const QWidget* target = ClientWidgetOf(other);
    if (target == nullptr || target == viewport()) return p;
    const QPoint mapped = target->mapFromGlobal(viewport()->mapToGlobal(QPoint(p.x, p.y)));
    return {mapped.x(), mapped.y()};
}

Rect BoardView::RectOnBoard() const { return {0, 0, width(), height()}; }

void BoardView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    if (floating_ != nullptr) {
        painter.drawImage(floatingAt_, SurfaceImage(*floating_));
        return;
    }
    // The board is painted from its composite surface from boardTop down; whatever the surface
    // does not cover (before any picture, or past its edges) is the white background.
    const ShellState& shell = game_.shell;
    const Surface& surface = shell.boardSurface;
    const QRect board = QRect(shell.boardLeft, shell.boardTop, viewport()->width() - shell.boardLeft,
                              viewport()->height() - shell.boardTop)
                            .intersected(QRect(0, 0, surface.width(), surface.height()));
    const QRect area = board.intersected(event->rect());
    for (const QRect& rest : QRegion(event->rect()).subtracted(area)) painter.fillRect(rest, Qt::white);
    if (!area.isEmpty()) painter.drawImage(area.topLeft(), SurfaceImage(surface), area);
}

void BoardView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) emit clicked(event->position().toPoint());
    QMdiArea::mousePressEvent(event);
}

void BoardView::mouseMoveEvent(QMouseEvent* event)
{
    emit pointerMoved(event->position().toPoint());
    QMdiArea::mouseMoveEvent(event);
}
