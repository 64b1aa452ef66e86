#pragma once

#include "platform/rect.h"

class Holder;
class Puzzle;

// What a scroll bar asks for. A line is one pixel; a page is the visible size.
enum class ScrollRequest { LineUp, LineDown, PageUp, PageDown, ThumbPosition, ThumbTrack, Top, Bottom, EndScroll };

// A scroll bar's state: its range is 0..maximum with a box of `page`, so the highest position
// it can take is maximum - page.
struct ScrollInfo {
    int maximum = 0;
    int page = 0;
    int position = 0;
};

// The position a request leads to from the bar's current one, kept within 0..maximum - page.
// `thumb` is where the box was let go (ThumbPosition); dragging the box (ThumbTrack) does not
// scroll, the view jumps when it is released.
[[nodiscard]] int NewScrollPosition(ScrollRequest request, const ScrollInfo& bar, int thumb);

// One scroll bar as the scroll logic sees it: the board's two bars and each tray's two bars
// implement it over their widgets.
class ScrollBarControl {
public:
    virtual ~ScrollBarControl() = default;
    [[nodiscard]] virtual ScrollInfo Info() const = 0;
    // Moves the box and redraws the bar.
    virtual void SetPosition(int position) = 0;
};

enum class ScrollAxis { Horizontal, Vertical };

// Answers one request of `holder`'s bar along `axis`. When the position changes, it becomes the
// holder's scroll position on that axis, what scrolls is redrawn and shown and the box moves.
// On the board the set pieces and the pattern move inside the frame and loose pieces stay; in
// a tray every piece and group in it moves. Answers how far the loose pieces of the holder
// moved (nothing on the board). The wait cursor is the caller's: the window shows it around
// the call; so is going on with a carry (ResumeCarryAfterScroll).
Point HandleScroll(Puzzle& puzzle, ScrollBarControl& bar, Holder& holder, ScrollAxis axis, ScrollRequest request,
                   int thumb);
