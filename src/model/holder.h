#pragma once

class PieceWindow;
class Surface;

// A place where pieces lie: the board (id 0) or one of the trays. To the engine both are the
// same: a window that shows them, the composite surface they are drawn into, the part of it
// the window shows, and a scroll position. Every piece and every group belongs to one holder.
//
// The puzzle owns the board's holder and every tray; the board's surface is borrowed from the
// main window, a tray's is its own. Holders never move once made, so pieces keep a pointer.
class Holder {
public:
    Holder() = default;
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

    int id = 0;  // 0 for the board; a tray's id, as puzzle files store it
    PieceWindow* window = nullptr;
    Surface* surface = nullptr;
    int visibleWidth = 0;  // the part of the surface the window shows, from its top-left
    int visibleHeight = 0;
    int scrollX = 0;
    int scrollY = 0;

    [[nodiscard]] bool isBoard() const { return id == 0; }
};
