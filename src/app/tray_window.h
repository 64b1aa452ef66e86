#pragma once

#include "app/client_area.h"
#include "model/piece_window.h"
#include "model/tray.h"

#include <QAbstractScrollArea>
#include <QIcon>
#include <QString>
#include <QMdiSubWindow>
#include <QPointer>

#include <functional>

class Puzzle;
class QMdiArea;

// What a tray window tells the program: clicks, releases and pointer moves over its client
// area, scroll requests of its bars (the bar's own action code), pointer moves over its frame;
// and what it asks: whether a piece is being carried, and how far down the toolbar reaches on
// the board; that the tray's window was moved, sized or closed, a change of the puzzle; and
// the icon of every tray's caption.
// The action code of a scroll box let go at its place, beside QAbstractSlider's own codes.
inline constexpr int kThumbReleased = -1;

struct TrayHooks {
    std::function<void(PieceWindow&, QPoint)> clicked;
    std::function<void(QPoint global)> released;
    std::function<void(PieceWindow&, QPoint)> pointerMoved;
    std::function<void(PieceWindow&, Qt::Orientation, int action)> scrolled;
    std::function<void()> pointerOverFrame;
    std::function<bool()> carrying;
    std::function<int()> toolbarBottom;
    std::function<void()> changed;
    // Made once and shared: a tray making its own decodes the drawing anew, a tenth or more of
    // what opening a file of many trays costs.
    QIcon icon;
};

// A tray's client area: it shows the tray's composite surface and has the tray's two scroll
// bars. Its coordinates are the tray's view coordinates. Every press in it is a click, the
// second press of a double click too.
class TrayView final : public QAbstractScrollArea, public PieceWindow {
    Q_OBJECT
public:
    TrayView(Puzzle& puzzle, Tray& tray, const TrayHooks& hooks, QWidget& board);

    void Refresh(const Rect& rect) override;
    void ShowOnScreen(const Rect& area, const Surface& pixels) override;
    [[nodiscard]] Point MapTo(const PieceWindow& other, Point p) const override;
    [[nodiscard]] Rect RectOnBoard() const override;

    // Sets the bars from the tray: shown while the content is larger than the view.
    void UpdateScrollBars(const Tray& tray);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void scrollContentsBy(int, int) override {}

private:
    Puzzle& puzzle_;
    Tray& tray_;
    const TrayHooks& hooks_;
    QWidget& board_;
    ClientPresenter presenter_;
};

// The tray's window: caption, system menu, minimise, maximise and close buttons, sizing
// border. It keeps below the toolbar, stays put while a piece is carried, and closes only
// when the tray holds no piece.
class TrayFrame final : public QMdiSubWindow {
    Q_OBJECT
public:
    TrayFrame(Puzzle& puzzle, Tray& tray, const TrayHooks& hooks, QMdiArea& area);

    [[nodiscard]] TrayView& view() const { return *view_; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CapturePlacement();
    // Tells of a new place or size the tray records.
    void PlacementChanged(const WindowPlacement& before, int left, int top);

    Puzzle& puzzle_;
    Tray& tray_;
    const TrayHooks& hooks_;
    TrayView* view_;
};

// Owns a tray's window for the tray record: destroying it closes the window (later, since
// the window may be in the middle of handling its own close).
class TrayWindowOwner final : public TrayWindowHandle {
public:
    explicit TrayWindowOwner(TrayFrame* frame) : frame_(frame) {}
    ~TrayWindowOwner() override;
    TrayWindowOwner(const TrayWindowOwner&) = delete;
    TrayWindowOwner& operator=(const TrayWindowOwner&) = delete;

    void UpdateScrollBars(const Tray& tray) override;
    [[nodiscard]] TrayFrame* frame() const { return frame_; }

private:
    QPointer<TrayFrame> frame_;
};

// The tray's title: string 58 without its "&", a space and the id ("Tray  1", "Bandeja 1").
[[nodiscard]] QString TrayTitle(int id, int languageOffset);

// While it lasts, tray windows opened on the area are not made active one by one: each
// activation lays out every other tray's caption anew, which makes opening many trays quadratic.
// At its end the newest of them is made active, as opening them one by one leaves it.
class TrayBatch final {
public:
    explicit TrayBatch(QMdiArea& area);
    ~TrayBatch();
    TrayBatch(const TrayBatch&) = delete;
    TrayBatch& operator=(const TrayBatch&) = delete;

private:
    QMdiArea& area_;
    qsizetype windowsBefore_;
};

// Opens the window of a tray record just made: at (x, y) of the board with the given size,
// its content and surface the size of its client area, white, on top of the other trays.
TrayFrame& CreateTrayWindow(Puzzle& puzzle, Tray& tray, const TrayHooks& hooks, QMdiArea& area, const Rect& place,
                            int languageOffset);
