#pragma once

#include "model/holder.h"
#include "model/piece_index_list.h"
#include "platform/surface.h"

#include <cstdint>
#include <memory>

class Tray;

// The window a tray is shown in, as the tray record sees it. Destroying the handle closes the
// window.
class TrayWindowHandle {
public:
    virtual ~TrayWindowHandle() = default;
    // Shows or hides the window's two scroll bars and sets their range, page and position from
    // the tray's content, visible size and scroll position.
    virtual void UpdateScrollBars(const Tray& tray) = 0;
};

// The placement of a tray's window as the puzzle file stores it: eleven little-endian int32
// fields, 44 bytes.
struct WindowPlacement {
    std::int32_t length = 44;
    std::int32_t flags = 0;
    std::int32_t showCmd = 0;
    std::int32_t minPositionX = 0;
    std::int32_t minPositionY = 0;
    std::int32_t maxPositionX = 0;
    std::int32_t maxPositionY = 0;
    std::int32_t normalLeft = 0;
    std::int32_t normalTop = 0;
    std::int32_t normalRight = 0;
    std::int32_t normalBottom = 0;
};
static_assert(sizeof(WindowPlacement) == 44);

// A tray: a window beside the board where the player keeps pieces aside. It owns its composite
// surface (`surfaceDC`, contentWidth × contentHeight) and the list of pieces lying in it. The
// Puzzle owns every tray. Pieces in a tray have their x, y in the tray window's client
// coordinates (view coordinates); the scrollable content starts at (contentLeft, contentTop).
// The holder's visible size is the tray's client area and its scroll position the bars'.
class Tray final : public Holder {
public:
    Tray() { surface = &surfaceDC; }

    Surface surfaceDC;
    int left = 0;
    int top = 0;
    int contentWidth = 0;
    int contentHeight = 0;
    int contentLeft = 0;
    int contentTop = 0;
    int appliedScrollX = 0;
    int appliedScrollY = 0;
    bool hScrollShown = false;
    bool vScrollShown = false;
    WindowPlacement placement;
    PieceIndexList contents;
    std::unique_ptr<TrayWindowHandle> windowHandle;  // owns the window; `window` is its client area
};
