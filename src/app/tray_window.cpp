/*
 * Joins tray records to their windows on the board. CreateTrayWindow makes a frame with a view
 * inside and hands it to the record through TrayWindowOwner, so the window's life follows the
 * record's. The view passes mouse and scroll bar input to the shared hooks and paints from the
 * tray's surface; the frame holds back input while a piece is carried and writes its place and
 * state into the record. TrayBatch puts off activation while many windows open.
 */
#include "app/tray_window.h"

#include "model/puzzle.h"
#include "model/tray_contents.h"
#include "play/tray_ops.h"
#include "shell/strings.h"

#include <QCloseEvent>
#include <QIcon>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollBar>

#include <utility>

QString TrayTitle(int id, int languageOffset)
{
    return RemoveChar(LoadText(58, languageOffset), QLatin1Char('&')) + QLatin1Char(' ') + QString::number(id);
}

// The references are kept, not copied, so puzzle, tray, hooks and board must outlive the view's
// use of them. The hooks clicked, pointerMoved, scrolled, carrying and toolbarBottom are called
// untested in this code and must be set; released, pointerOverFrame and changed may be empty.
TrayView::TrayView(Puzzle& puzzle, Tray& tray, const TrayHooks& hooks, QWidget& board)
    : puzzle_(puzzle), tray_(tray), hooks_(hooks), board_(board)
{
    setObjectName(QStringLiteral("trayView"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    viewport()->setMouseTracking(true);
    // Qt then does not clear the background before a paint, so paintEvent has to cover the whole
    // exposed area itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    for (const auto& [scrollBar, axis] :
         {std::pair{horizontalScrollBar(), Qt::Horizontal}, std::pair{verticalScrollBar(), Qt::Vertical}}) {
        // Copies, as lambdas may not capture structured bindings in every compiler.
        QScrollBar* bar = scrollBar;
        const Qt::Orientation orientation = axis;
        // Dragging the box does not scroll; letting it go does.
        bar->setTracking(false);
        // At this signal the bar's slider position has already moved but its value has not, so the
        // hook can tell the wanted place from the present one.
        connect(bar, &QScrollBar::actionTriggered, this,
                [this, orientation](int action) { hooks_.scrolled(*this, orientation, action); });
        connect(bar, &QScrollBar::sliderReleased, this,
                [this, orientation] { hooks_.scrolled(*this, orientation, kThumbReleased); });
    }
}

void TrayView::Refresh(const Rect& rect)
{
    // Repaints at once rather than queueing an update, so the new pixels are shown before Refresh
    // returns.
    viewport()->repaint(QRect(rect.left, rect.top, rect.width(), rect.height()));
}

void TrayView::ShowOnScreen(const Rect& area, const Surface& pixels) { presenter_.ShowOnScreen(*viewport(), area, pixels); }

Point TrayView::MapTo(const PieceWindow& other, Point p) const { return MapClientPoint(*viewport(), other, p); }

// The rectangle of the whole frame, caption and border included, not of the client area. The
// parent is the frame because TrayFrame hands the view to setWidget, and mapTo needs the board to
// be an ancestor of it.
Rect TrayView::RectOnBoard() const
{
    const QWidget* frame = parentWidget();
    const QRect r(frame->mapTo(&board_, QPoint(0, 0)), frame->size());
    return Rect::fromSize(r.x(), r.y(), r.width(), r.height());
}

void TrayView::UpdateScrollBars(const Tray& tray)
{
    // The bar runs from 0 to the content less the view: its last position shows the last page.
    QScrollBar* h = horizontalScrollBar();
    // Content 500 wide in a view of 200 gives a range of 0 to 300; content that fits gives 0 to 0.
    // The range goes before the value, which Qt clamps to it.
    h->setRange(0, std::max(0, tray.contentWidth - tray.visibleWidth));
    h->setPageStep(tray.visibleWidth);
    // Setting the value does not raise actionTriggered, so this never comes back through the
    // scrolled hook.
    h->setValue(tray.scrollX);
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, std::max(0, tray.contentHeight - tray.visibleHeight));
    v->setPageStep(tray.visibleHeight);
    v->setValue(tray.scrollY);
    setHorizontalScrollBarPolicy(tray.hScrollShown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(tray.vScrollShown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TrayView::paintEvent(QPaintEvent* event)
{
    presenter_.Paint(*viewport(), event->rect(), tray_.surfaceDC, viewport()->rect());
}

void TrayView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Called for its effect, as the result is dropped: ResizeTray is given no tray, only the
    // puzzle and a size, so this has to come first.
    FindTrayByWindow(puzzle_, this, CursorMove::Yes);
    ResizeTray(puzzle_, viewport()->width(), viewport()->height());
}

void TrayView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) hooks_.clicked(*this, event->position().toPoint());
}

void TrayView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a quick pair is a click like the first; taken here, it never
    // reaches the frame, whose double click belongs to its caption alone.
    if (event->button() == Qt::LeftButton) hooks_.clicked(*this, event->position().toPoint());
    event->accept();
}

void TrayView::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the view that took the press, even when the pointer has left it, so
    // the point is given in global coordinates.
    if (event->button() == Qt::LeftButton && hooks_.released) hooks_.released(event->globalPosition().toPoint());
}

void TrayView::mouseMoveEvent(QMouseEvent* event) { hooks_.pointerMoved(*this, event->position().toPoint()); }

TrayFrame::TrayFrame(Puzzle& puzzle, Tray& tray, const TrayHooks& hooks, QMdiArea& area)
    : puzzle_(puzzle), tray_(tray), hooks_(hooks), view_(new TrayView(puzzle, tray, hooks, area))
{
    setObjectName(QStringLiteral("tray%1").arg(tray.id));
    setWidget(view_);
    setWindowIcon(hooks.icon);
    setMouseTracking(true);
    area.addSubWindow(this);
}

bool TrayFrame::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::HoverMove:
        // Over the frame: the toolbar's tooltip waits no longer.
        if (hooks_.pointerOverFrame) hooks_.pointerOverFrame();
        // Returning here keeps the move from QMdiSubWindow, which would otherwise put its sizing
        // cursors in place of the cross.
        if (hooks_.carrying()) {
            setCursor(Qt::CrossCursor);
            return true;
        }
        unsetCursor();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::ContextMenu:
        // While a piece is carried the tray is neither moved, sized, minimised, maximised
        // nor closed.
        if (hooks_.carrying()) return true;
        break;
    default: break;
    }
    return QMdiSubWindow::event(event);
}

void TrayFrame::closeEvent(QCloseEvent* event)
{
    // A tray closes only when it is empty; the record's end then takes the window away.
    const int id = tray_.id;
    // The carrying test comes first, so CloseTray is not tried with a piece in hand. Once
    // CloseTray succeeds tray_ must not be touched; the frame itself lives on, because its owner
    // deletes it later.
    if (hooks_.carrying() || !CloseTray(puzzle_, id)) {
        event->ignore();
        return;
    }
    if (hooks_.changed) hooks_.changed();
    event->accept();
}

void TrayFrame::moveEvent(QMoveEvent* event)
{
    QMdiSubWindow::moveEvent(event);
    const int bottom = hooks_.toolbarBottom();
    // With the toolbar reaching to 40, a tray dragged to y = 10 is put at 40. That move brings
    // another move event, which does the recording, so the place under the toolbar is never
    // stored.
    if (!isMinimized() && y() < bottom) {
        move(x(), bottom);
        return;
    }
    const WindowPlacement before = tray_.placement;
    const int left = tray_.left;
    const int top = tray_.top;
    CapturePlacement();
    // A maximised tray's position is stored here too, though CapturePlacement leaves its normal
    // rectangle alone.
    if (!isMinimized()) {
        tray_.left = x();
        tray_.top = y();
    }
    PlacementChanged(before, left, top);
}

void TrayFrame::resizeEvent(QResizeEvent* event)
{
    QMdiSubWindow::resizeEvent(event);
    // Maximised, a tray lies below the toolbar.
    const int bottom = hooks_.toolbarBottom();
    if (isMaximized() && y() < bottom && parentWidget() != nullptr) {
        // In a parent of 800 by 600 with the toolbar reaching to 40, the tray gets 800 by 560 at y
        // = 40. Recording is left to the events this causes.
        setGeometry(0, bottom, parentWidget()->width(), parentWidget()->height() - bottom);
        return;
    }
    const WindowPlacement before = tray_.placement;
    CapturePlacement();
    // A resize leaves left and top alone, so they are passed as they stand and only the placement
    // can differ.
    PlacementChanged(before, tray_.left, tray_.top);
}

// Call it after CapturePlacement, with copies taken before it. Moving a minimised tray, for
// example, changes none of the compared values and so does not count as a change of the puzzle.
void TrayFrame::PlacementChanged(const WindowPlacement& before, int left, int top)
{
    const WindowPlacement& now = tray_.placement;
    const bool same = now.showCmd == before.showCmd && now.normalLeft == before.normalLeft &&
                      now.normalTop == before.normalTop && now.normalRight == before.normalRight &&
                      now.normalBottom == before.normalBottom && tray_.left == left && tray_.top == top;
    if (!same && hooks_.changed) hooks_.changed();
}

void TrayFrame::CapturePlacement()
{
    WindowPlacement& p = tray_.placement;
    p.length = 44;
    p.showCmd = isMinimized() ? 2 : isMaximized() ? 3 : 1;
    // Only the normal state updates the rectangle, so a minimised or maximised tray keeps the one
    // to restore. Right and bottom are one past the edge: x = 10 and width 200 give 210.
    if (p.showCmd == 1) {
        p.normalLeft = x();
        p.normalTop = y();
        p.normalRight = x() + width();
        p.normalBottom = y() + height();
    }
}

TrayWindowOwner::~TrayWindowOwner()
{
    // The pointer turns null by itself if Qt has already destroyed the frame. Hiding takes effect
    // now, while the deletion waits for the event loop.
    if (frame_) {
        frame_->hide();
        frame_->deleteLater();
    }
}

void TrayWindowOwner::UpdateScrollBars(const Tray& tray)
{
    if (frame_) frame_->view().UpdateScrollBars(tray);
}

TrayBatch::TrayBatch(QMdiArea& area) : area_(area), windowsBefore_(area.subWindowList().size())
{
    // A window under a disabled parent takes no activation when shown.
    area_.viewport()->setEnabled(false);
}

TrayBatch::~TrayBatch()
{
    area_.viewport()->setEnabled(true);
    const QList<QMdiSubWindow*> windows = area_.subWindowList(QMdiArea::CreationOrder);
    // Compares counts only: 3 windows before and 5 now activate the last one created, while a
    // batch that adds none leaves the active window as it is.
    if (windows.size() > windowsBefore_) area_.setActiveSubWindow(windows.back());
}

TrayFrame& CreateTrayWindow(Puzzle& puzzle, Tray& tray, const TrayHooks& hooks, QMdiArea& area, const Rect& place,
                            int languageOffset)
{
    auto* frame = new TrayFrame(puzzle, tray, hooks, area);
    tray.windowHandle = std::make_unique<TrayWindowOwner>(frame);
    frame->setWindowTitle(TrayTitle(tray.id, languageOffset));
    frame->setGeometry(place.left, place.top, place.width(), place.height());
    // Set before show, which can deliver the view's first resize, whose handler looks the tray up
    // by its window.
    tray.window = &frame->view();
    frame->show();
    const QWidget* client = frame->view().viewport();
    // Measured once the frame is shown, since caption and border take their part of the given
    // size. Content and view start equal, so there is nothing to scroll.
    tray.visibleWidth = tray.contentWidth = client->width();
    tray.visibleHeight = tray.contentHeight = client->height();
    tray.left = place.left;
    tray.top = place.top;
    if (!MakeSurface(tray.surfaceDC, tray.contentWidth, tray.contentHeight)) FreeSurface(tray.surfaceDC);
    frame->raise();
    return *frame;
}
