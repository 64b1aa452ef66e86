#pragma once

#include "model/piece.h"
#include "model/piece_grid.h"
#include "model/piece_group.h"
#include "platform/random.h"
#include "platform/surface.h"
#include "model/tray.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

enum class CursorMove { No, Yes };

// Whether Generate cuts the outlines, or leaves them to a caller that gives the pieces other
// edges first (reading a puzzle file) and cuts each outline once, of its own kind.
enum class Outlines { Cut, ByCaller };

enum class GenerateResult {
    Made,           // the pieces exist and are scattered
    MadeWithFaults, // made, but some outlines could not be built: those pieces cannot be hit
    NothingToMake,  // zero columns or rows: nothing was built
    OutOfMemory,    // the pieces could not be allocated: the puzzle stays empty
};

// What a carry needs between pointer moves: where the pointer was, where the carried box was
// grabbed, and the carried picture with its mask. Only the carry code reads or writes it.
struct CarryState {
    int lastMouseX = 0;
    int lastMouseY = 0;
    int grabOffsetX = 0;
    int grabOffsetY = 0;
    Surface maskDC;
    Surface imageDC;
};

// The one puzzle: its pieces, their z-order, the groups, the board and the trays, and the
// surfaces it draws with. It owns the pieces, the order, every group, the holders (the board
// and every tray) and the scratch and carry surfaces; the picture, preview, background and
// board surfaces are borrowed from the picture and the main window.
//
// The board's holder has id 0; its visible size is the board's client area and its scroll
// position the frame's, which moves the set pieces and the pattern only.
//
// While `made` is true: order is a permutation with pieces[order[k]].level == k; a set piece
// is never grouped and lies on the board; every grouped piece is a member of an existing
// group in the same holder; ids are unique and positive and never above the last id handed
// out; no cursor points at a deleted group or tray; a built piece grid files every piece where
// it lies. CheckPuzzleInvariants() tests all of it.
class Puzzle {
public:
    int pieceCount = 0;
    int columns = 0;
    int rows = 0;
    int width = 0;
    int height = 0;
    int scatterLeft = 0;
    int scatterTop = 0;
    int originX = 0;
    int originY = 0;
    int pictureWidth = 0;
    int pictureHeight = 0;
    int frameVisibleWidth = 0;
    int frameVisibleHeight = 0;
    int previewX = 0;
    int previewY = 0;
    int previewWidth = 0;
    int previewHeight = 0;
    std::vector<int> order;
    PieceStyle style = PieceStyle::Rectangles;
    int lastGroupId = 0;
    int lastTrayId = 0;
    std::string fileName;
    std::string picturePath;
    bool made = false;
    bool drawOutline = false;
    bool patternShown = false;
    bool guideShown = false;  // the picture shows faintly in the frame
    bool drawSetOutline = false;

    Holder board;
    const Surface* pictureDC = nullptr;
    Surface redrawDC;  // scratch of RedrawArea: after it, a copy of the redrawn window's surface
    Surface* backgroundDC = nullptr;  // the frame and the pattern are drawn here
    const Surface* previewDC = nullptr;
    CarryState carry;
    Surface* screenDC = nullptr;

    std::vector<Piece> pieces;
    std::list<PieceGroup> groups;
    PieceGroup* currentGroup = nullptr;
    PieceGroup* foundGroup = nullptr;
    std::list<Tray> trays;
    Tray* currentTray = nullptr;
    Tray* foundTray = nullptr;

    // From this many pieces up, the pieces are filed in `pieceGrid` by where they lie: redraws
    // paint the board from its cells, and pick-ups and put-downs look there, instead of walking
    // the whole z-order. At a thousand pieces a full redraw already takes less than half as long.
    int pieceGridFrom = 1000;
    PieceGrid pieceGrid;

    Random random;
    std::uint32_t lastSeed = 0;  // what the last cut was seeded with: Generate(lastSeed) cuts it again

    [[nodiscard]] Piece& piece(int index) { return pieces[static_cast<std::size_t>(index)]; }
    [[nodiscard]] const Piece& piece(int index) const { return pieces[static_cast<std::size_t>(index)]; }
    [[nodiscard]] int groupCount() const { return static_cast<int>(groups.size()); }
    [[nodiscard]] int trayCount() const { return static_cast<int>(trays.size()); }

    Puzzle() = default;
    Puzzle(const Puzzle&) = delete;
    Puzzle& operator=(const Puzzle&) = delete;

    // Discards a made puzzle: pieces, order, groups, trays and the scratch and carry surfaces,
    // and paints the board white. Keeps columns, rows, size, style, fileName and picturePath.
    void Clear();

    // Looks a group or tray up by id, trying the cursor first. Found with CursorMove::Yes, the
    // cursor moves to it; otherwise the found record (or null) goes to foundGroup / foundTray.
    // An empty list answers false and changes nothing.
    bool FindGroup(int id, CursorMove moveCursor);
    bool FindTray(int id, CursorMove moveCursor);
    // The group with `id`, or null, looked up without touching the cursors.
    [[nodiscard]] const PieceGroup* GroupWithId(int id) const;

    // Appends a group lying in `holder` (it becomes currentGroup) and returns its id: the next
    // id for 0, else the given one, which raises lastGroupId when larger. A group made with no
    // holder takes its first member's.
    int CreateGroup(int id, Holder* holder);
    // Unlinks and deletes a group; a cursor on it moves to its successor, else its
    // predecessor, else null.
    void RemoveGroup(int id);
    // The tray list's counterparts: the record only; its window is the tray window's business.
    Tray& AddTrayRecord(int id);
    void RemoveTrayRecord(int id);
    // Deletes every tray (each closes its window) and hands out ids from 1 again; nothing
    // happens when there is no tray.
    void DestroyAllTrays();
    // Records that piece `index` now lies in tray `id`, or no longer does; false when the
    // tray does not exist (id 0, the board, never does) or did not hold the piece.
    bool AddPieceToTray(int id, int index);
    bool RemovePieceFromTray(int id, int index);
    // The holder with `id`: the board for 0, else the tray, found as FindTray finds it (the
    // cursor does not move); null when there is no such tray.
    [[nodiscard]] Holder* HolderWithId(int id);

    // Files every piece in `pieceGrid` afresh when there are pieceGridFrom or more, else empties it.
    void FilePieces();
    // Files a piece of `pieces` where it lies now: after it moved, changed holder or was set.
    void Refile(const Piece& piece) { pieceGrid.Refile(static_cast<int>(&piece - pieces.data()), pieces); }

    // Cuts the grid (pieceCount = columns × rows) into pieces, gives the seams random tabs and
    // sockets, builds the outlines and scatters the pieces over the board. Nothing is drawn:
    // the caller redraws the board once. The generator is seeded with `seed`, kept in `lastSeed`; the overload without
    // one takes the clock's time, finer than a second. With Outlines::ByCaller every piece
    // keeps its cell's box and picture place without an outline (BuildOutline comes later).
    GenerateResult Generate(Outlines outlines = Outlines::Cut);
    GenerateResult Generate(std::uint32_t seed, Outlines outlines = Outlines::Cut);
    EdgeKind RandomEdgeKind();
    // A top-left for a piece of w × h that does not fall on the preview.
    Point RandomScatterPoint(int w, int h);

private:
    // Fills in piece `index` of the grid, draws its edges and answers where it is scattered to.
    Point CutPiece(int index, const Rect& cell, int knob);
    // Builds every piece's outline (or with Outlines::ByCaller only its picture place) and
    // lays it at its scattered place; false when some outline could not be had.
    bool BuildOutlines(const std::vector<Point>& scattered, Outlines outlines);
};
