/*
 * Paints the client areas of piece windows and converts points between them. ShowOnScreen holds
 * the caller's pixels just long enough for the paint event it forces to reach Paint, which then
 * draws them in place of the composite surface.
 */
#include "app/client_area.h"

#include "model/piece_window.h"
#include "platform/qt_image.h"
#include "platform/surface.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QRegion>

const QWidget* ClientWidgetOf(const PieceWindow& window)
{
    // Every window that holds pieces is a scroll area whose viewport is its client area.
    const auto* area = dynamic_cast<const QAbstractScrollArea*>(&window);
    return area != nullptr ? area->viewport() : nullptr;
}

void ClientPresenter::ShowOnScreen(QWidget& client, const Rect& area, const Surface& pixels)
{
    floating_ = &pixels;
    floatingAt_ = QPoint(area.left, area.top);
    // Unlike update(), repaint() paints before it returns, so the borrowed pointer can be dropped
    // straight after.
    client.repaint(QRect(area.left, area.top, area.width(), area.height()));
    floating_ = nullptr;
}

void ClientPresenter::Paint(QWidget& client, const QRect& wanted, const Surface& surface, const QRect& within) const
{
    QPainter painter(&client);
    if (floating_ != nullptr) {
        painter.drawImage(floatingAt_, SurfaceImage(*floating_));
        return;
    }
    // With a surface 300 wide and 400 wanted from x = 0, columns 300 to 399 go white.
    const QRect area = wanted.intersected(within).intersected(QRect(0, 0, surface.width(), surface.height()));
    for (const QRect& rest : QRegion(wanted).subtracted(area)) painter.fillRect(rest, Qt::white);
    if (!area.isEmpty()) painter.drawImage(area.topLeft(), SurfaceImage(surface), area);
}

Point MapClientPoint(const QWidget& from, const PieceWindow& to, Point p)
{
    const QWidget* target = ClientWidgetOf(to);
    if (target == nullptr || target == &from) return p;
    // Screen coordinates are the common ground, as either widget may be nested or moved.
    const QPoint mapped = target->mapFromGlobal(from.mapToGlobal(QPoint(p.x, p.y)));
    return {mapped.x(), mapped.y()};
}
