/*
 * Keeps the puzzle's group and tray records and tears the puzzle down. Both lists share templates
 * that find, append and remove a record while keeping the raw cursor pointers valid. A lookup with
 * CursorMove::No leaves its hit in the found pointer, which the tray methods read straight after,
 * so a later lookup can replace an earlier result.
 */
#include "model/puzzle.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace {

// The look-up rule shared by groups and trays: the cursor first, then the list from its head.
template <typename Record>
bool FindRecord(std::list<Record>& list, Record*& cursor, Record*& found, int id, CursorMove moveCursor)
{
    if (list.empty()) return false;
    Record* hit = nullptr;
    if (cursor != nullptr && cursor->id == id) {
        hit = cursor;
    } else {
        auto it = std::find_if(list.begin(), list.end(), [id](const Record& r) { return r.id == id; });
        if (it != list.end()) hit = &*it;
    }
    // A miss lands in the else branch even with CursorMove::Yes: the cursor stays and the found
    // pointer becomes null.
    if (hit != nullptr && moveCursor == CursorMove::Yes)
        cursor = hit;
    else
        found = hit;
    return hit != nullptr;
}

template <typename Record>
Record& AppendRecord(std::list<Record>& list, Record*& cursor, int& lastId, int id)
{
    // std::list keeps its elements in place, so pointers to earlier records stay valid as the list
    // grows.
    Record& record = list.emplace_back();
    cursor = &record;
    if (id == 0) {
        record.id = ++lastId;
    } else {
        record.id = id;
        // With last id 3, a given 7 raises it to 7 and the next automatic id is 8; a given 2
        // leaves it at 3.
        lastId = std::max(lastId, id);
    }
    return record;
}

// Deletes the record with `id`; every cursor on it moves to the record that takes its place:
// its successor, else its predecessor, else none.
template <typename Record>
void RemoveRecord(std::list<Record>& list, int id, std::initializer_list<Record**> cursors)
{
    auto it = std::find_if(list.begin(), list.end(), [id](const Record& r) { return r.id == id; });
    if (it == list.end()) return;
    Record* replacement = nullptr;
    if (std::next(it) != list.end())
        replacement = &*std::next(it);
    else if (it != list.begin())
        replacement = &*std::prev(it);
    // Cursors are moved before the erase, as they are compared with the address of the record
    // being deleted.
    for (Record** cursor : cursors) {
        if (*cursor == &*it) *cursor = replacement;
    }
    list.erase(it);
}

}  // namespace

void Puzzle::Clear()
{
    if (pieceCount == 0 || !made) return;
    // Emptied first, because the grid holds pointers to the trays destroyed below.
    pieceGrid.Clear();
    pieces.clear();
    pieces.shrink_to_fit();
    order.clear();
    order.shrink_to_fit();
    groups.clear();
    currentGroup = nullptr;
    foundGroup = nullptr;
    lastGroupId = 0;
    DestroyAllTrays();
    lastTrayId = 0;  // also when every tray had been closed before
    FreeSurface(carry.maskDC);
    FreeSurface(carry.imageDC);
    FreeSurface(redrawDC);
    made = false;
    board.scrollX = 0;
    board.scrollY = 0;
    if (board.surface != nullptr) FillRect(*board.surface, {0, 0, board.visibleWidth, board.visibleHeight}, kWhite);
}

bool Puzzle::FindGroup(int id, CursorMove moveCursor)
{
    return FindRecord(groups, currentGroup, foundGroup, id, moveCursor);
}

const PieceGroup* Puzzle::GroupWithId(int id) const
{
    auto it = std::find_if(groups.begin(), groups.end(), [id](const PieceGroup& g) { return g.id == id; });
    return it == groups.end() ? nullptr : &*it;
}

bool Puzzle::FindTray(int id, CursorMove moveCursor)
{
    return FindRecord(trays, currentTray, foundTray, id, moveCursor);
}

int Puzzle::CreateGroup(int id, Holder* holder)
{
    PieceGroup& group = AppendRecord(groups, currentGroup, lastGroupId, id);
    group.holder = holder;
    return group.id;
}

void Puzzle::RemoveGroup(int id) { RemoveRecord(groups, id, {&currentGroup, &foundGroup}); }

Tray& Puzzle::AddTrayRecord(int id) { return AppendRecord(trays, currentTray, lastTrayId, id); }

void Puzzle::DestroyAllTrays()
{
    if (trays.empty()) return;
    currentTray = nullptr;
    foundTray = nullptr;
    trays.clear();
    lastTrayId = 0;
}

void Puzzle::RemoveTrayRecord(int id) { RemoveRecord(trays, id, {&currentTray, &foundTray}); }

bool Puzzle::AddPieceToTray(int id, int index)
{
    // After a failed lookup foundTray may be null or left from an earlier one, so it is read only
    // on success.
    if (!FindTray(id, CursorMove::No)) return false;
    foundTray->contents.Add(index);
    return true;
}

bool Puzzle::RemovePieceFromTray(int id, int index)
{
    return FindTray(id, CursorMove::No) && foundTray->contents.Remove(index);
}

Holder* Puzzle::HolderWithId(int id)
{
    // The board is not in the tray list, so id 0 must be answered before the search.
    if (id == 0) return &board;
    return FindTray(id, CursorMove::No) ? foundTray : nullptr;
}

void Puzzle::FilePieces()
{
    // Below the threshold the grid is cleared rather than left stale, so isBuilt() answers false
    // and later Refile calls do nothing.
    if (pieceCount >= pieceGridFrom)
        pieceGrid.Build(pieces, order);
    else
        pieceGrid.Clear();
}
