#include "play/scroll.h"

#include "model/holder.h"
#include "model/puzzle.h"
#include "model/tray_contents.h"
#include "play/board_commands.h"
#include "play/render.h"

#include <algorithm>

int NewScrollPosition(ScrollRequest request, const ScrollInfo& bar, int thumb)
{
    // A bar whose page holds the whole range has nowhere to go; it is hidden then anyway.
    const int highest = std::max(0, bar.maximum - bar.page);
    const int position = bar.position;
    switch (request) {
    case ScrollRequest::LineUp: return position > 0 ? position - 1 : position;
    case ScrollRequest::LineDown: return position < highest ? position + 1 : position;
    case ScrollRequest::PageUp: return position <= bar.page ? 0 : position - bar.page;
    case ScrollRequest::PageDown: return position + bar.page > highest ? highest : position + bar.page;
    case ScrollRequest::ThumbPosition: return std::clamp(thumb, 0, highest);
    case ScrollRequest::Top: return 0;
    case ScrollRequest::Bottom: return highest;
    case ScrollRequest::ThumbTrack:
    case ScrollRequest::EndScroll: break;
    }
    return position;
}

Point HandleScroll(Puzzle& puzzle, ScrollBarControl& bar, Holder& holder, ScrollAxis axis, ScrollRequest request,
                   int thumb)
{
    const ScrollInfo info = bar.Info();
    const int newPosition = NewScrollPosition(request, info, thumb);
    if (newPosition == info.position) return {};

    (axis == ScrollAxis::Horizontal ? holder.scrollX : holder.scrollY) = newPosition;
    Rect area;
    Point moved;
    if (holder.isBoard()) {
        area = GetFrameView(puzzle, FrameView::Unscrolled);
        // The pattern and the guide follow the scroll position; the one redraw below shows them.
        if (FrameBackgroundScrolls(puzzle)) DrawFrameBackground(puzzle);
    } else {
        ScrollTray(puzzle, holder.id);
        area = {0, 0, holder.visibleWidth, holder.visibleHeight};
        // Scrolling right or down moves the pieces left or up.
        const int by = info.position - newPosition;
        moved = axis == ScrollAxis::Horizontal ? Point{by, 0} : Point{0, by};
    }
    RedrawArea(puzzle, area, holder, Refresh::Now);
    bar.SetPosition(newPosition);
    return moved;
}
