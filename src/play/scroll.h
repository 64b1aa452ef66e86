#pragma once

class PieceWindow;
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

// Answers one request of `bar`. When the position changes, it is written to `position` (the
// puzzle's or the tray's scrollX or scrollY), what scrolls is redrawn in `window` and the box
// moves. trayId 0 is the board: the set pieces and the pattern move inside the frame, loose
// pieces stay. For a tray every piece and group in it moves. The wait cursor is the caller's:
// the window shows it around the call.
void HandleScroll(Puzzle& puzzle, ScrollBarControl& bar, int& position, ScrollRequest request, int trayId, int thumb,
                  PieceWindow* window);
