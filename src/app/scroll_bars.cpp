/*
 * Translates between Qt's scroll bars and the scrolling logic, in range and position one way and
 * in the requests made of it the other.
 */
#include "app/scroll_bars.h"

#include "app/tray_window.h"

#include <QScrollBar>

// A Qt maximum of 900 with a page of 100 is reported as a range of 1000.
ScrollInfo BarControl::Info() const { return {bar_.maximum() + bar_.pageStep(), bar_.pageStep(), bar_.value()}; }

void BarControl::SetPosition(int position)
{
    // Also the slider's position, which a bar's own action would otherwise apply.
    bar_.setSliderPosition(position);
    bar_.setValue(position);
}

ScrollRequest RequestOf(const QScrollBar& bar, int action)
{
    switch (action) {
    case QAbstractSlider::SliderMove: return bar.isSliderDown() ? ScrollRequest::ThumbTrack : ScrollRequest::ThumbPosition;
    case kThumbReleased: return ScrollRequest::ThumbPosition;
    case QAbstractSlider::SliderSingleStepSub: return ScrollRequest::LineUp;
    case QAbstractSlider::SliderSingleStepAdd: return ScrollRequest::LineDown;
    case QAbstractSlider::SliderPageStepSub: return ScrollRequest::PageUp;
    case QAbstractSlider::SliderPageStepAdd: return ScrollRequest::PageDown;
    case QAbstractSlider::SliderToMinimum: return ScrollRequest::Top;
    case QAbstractSlider::SliderToMaximum: return ScrollRequest::Bottom;
    // Any other action counts as a drag still under way, which does not scroll.
    default: return ScrollRequest::ThumbTrack;
    }
}
