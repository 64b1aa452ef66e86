#pragma once

#include "play/scroll.h"

class QScrollBar;

// A scroll bar as the scrolling logic sees it: range 0..maximum with a page, where Qt's own
// range stops at the last page's start. Serves the frame's bars and every tray's.
class BarControl final : public ScrollBarControl {
public:
    explicit BarControl(QScrollBar& bar) : bar_(bar) {}
    [[nodiscard]] ScrollInfo Info() const override;
    void SetPosition(int position) override;

private:
    QScrollBar& bar_;
};

// The request an action of `bar` (a QAbstractSlider::SliderAction, or kThumbReleased) stands
// for. Dragging the box does not scroll until it is let go; a move of the box that is no drag
// (the wheel) goes where the box went.
[[nodiscard]] ScrollRequest RequestOf(const QScrollBar& bar, int action);
