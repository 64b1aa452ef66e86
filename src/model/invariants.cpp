/*
 * Walks a puzzle's records and reports the first inconsistency as text, an empty string meaning
 * that a check passed. The checks run in a fixed order because later ones lean on earlier ones:
 * once the counts and the z-order hold, pieces can be indexed up to pieceCount, and then the grid,
 * the holders and groups, the ids and cursors and finally the piece grid are compared. Links kept
 * on two sides, such as a piece and the tray listing it, are tested from both. The puzzle is only
 * read.
 */
#include "model/invariants.h"

#include "model/puzzle.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <vector>

namespace {

std::string Describe(const char* rule, int index)
{
    std::ostringstream out;
    out << rule << " (piece " << index << ")";
    return out.str();
}

std::string CheckOrder(const Puzzle& p)
{
    // Multiplied in 64 bits, since 70000 x 70000 would overflow an int. This also protects
    // CheckGrid's division: zero columns pass only with zero pieces, and then its loop never runs.
    if (std::int64_t{p.columns} * p.rows != p.pieceCount) return "pieceCount is not columns x rows";
    if (static_cast<int>(p.pieces.size()) != p.pieceCount || static_cast<int>(p.order.size()) != p.pieceCount)
        return "pieces or order do not hold pieceCount entries";
    // With exactly pieceCount slots, entries that are in range and never repeat must cover every
    // piece. For three pieces, {2, 0, 2} fails at the second 2, which also means that piece 1 has
    // no slot.
    std::vector<bool> seen(p.order.size(), false);
    for (std::size_t level = 0; level < p.order.size(); ++level) {
        const int index = p.order[level];
        if (index < 0 || index >= p.pieceCount || seen[static_cast<std::size_t>(index)])
            return "order is not a permutation";
        seen[static_cast<std::size_t>(index)] = true;
        if (p.piece(index).level != static_cast<int>(level))
            return Describe("level does not match its slot in order", index);
    }
    return {};
}

std::string CheckGrid(const Puzzle& p)
{
    for (int i = 0; i < p.pieceCount; ++i) {
        const Piece& piece = p.piece(i);
        // Pieces are numbered row by row: with 4 columns, piece 6 is in row 1, column 2, so its
        // neighbours are 2 above, 5 to the left, 7 to the right and 10 below if there is a third
        // row.
        const int row = i / p.columns;
        const int column = i % p.columns;
        if (piece.upNeighbour != (row == 0 ? -1 : i - p.columns) ||
            piece.downNeighbour != (row == p.rows - 1 ? -1 : i + p.columns) ||
            piece.leftNeighbour != (column == 0 ? -1 : i - 1) ||
            piece.rightNeighbour != (column == p.columns - 1 ? -1 : i + 1))
            return Describe("neighbours do not follow from the grid position", i);

        // An edge must be flat at the border or in a rectangle puzzle; elsewhere a tab must face a
        // socket, so two flat edges fail inside a jigsaw. `facing` picks the neighbour's edge on
        // the shared seam.
        auto seam = [&](EdgeKind edge, int neighbour, EdgeKind (*facing)(const Piece&)) {
            if (neighbour < 0 || p.style == PieceStyle::Rectangles) return edge == EdgeKind::Flat;
            const EdgeKind other = facing(p.piece(neighbour));
            return (edge == EdgeKind::Tab && other == EdgeKind::Socket) ||
                   (edge == EdgeKind::Socket && other == EdgeKind::Tab);
        };
        if (!seam(piece.topEdge, piece.upNeighbour, [](const Piece& n) { return n.bottomEdge; }) ||
            !seam(piece.bottomEdge, piece.downNeighbour, [](const Piece& n) { return n.topEdge; }) ||
            !seam(piece.leftEdge, piece.leftNeighbour, [](const Piece& n) { return n.rightEdge; }) ||
            !seam(piece.rightEdge, piece.rightNeighbour, [](const Piece& n) { return n.leftEdge; }))
            return Describe("an edge does not match the style or its neighbour", i);
    }
    return {};
}

// The tray that is `holder`, or null when it is none of the puzzle's trays.
const Tray* TrayOf(const Puzzle& p, const Holder* holder)
{
    // Matches by address without reading through `holder`, so a pointer to a tray no longer in the
    // list simply finds nothing.
    auto it = std::find_if(p.trays.begin(), p.trays.end(), [holder](const Tray& t) { return &t == holder; });
    return it == p.trays.end() ? nullptr : &*it;
}

std::string CheckPlaces(const Puzzle& p)
{
    for (int i = 0; i < p.pieceCount; ++i) {
        const Piece& piece = p.piece(i);
        const Tray* tray = TrayOf(p, piece.holder);
        if (piece.holder != &p.board && tray == nullptr) return Describe("a piece lies in no holder of the puzzle", i);
        if (tray != nullptr && !tray->contents.Contains(i)) return Describe("a tray does not list a piece it holds", i);
        if (piece.set && (piece.grouped || piece.groupId != 0 || piece.holder != &p.board || piece.x != piece.homeX ||
                          piece.y != piece.homeY))
            return Describe("a set piece is grouped, in a tray or away from home", i);
        if (piece.grouped) {
            const PieceGroup* group = p.GroupWithId(piece.groupId);
            if (group == nullptr) return Describe("a grouped piece names a missing group", i);
            if (!group->members.Contains(i)) return Describe("a group does not list its member", i);
            if (group->holder != piece.holder) return Describe("a member lies in another holder than its group", i);
        }
    }
    for (const PieceGroup& group : p.groups) {
        for (int member : group.members) {
            // List entries have not been range-checked before this point, so the test must come
            // before the piece is looked up.
            if (member < 0 || member >= p.pieceCount) return "a group lists a piece that does not exist";
            const Piece& piece = p.piece(member);
            if (!piece.grouped || piece.groupId != group.id) return Describe("a group lists a piece not in it", member);
        }
    }
    for (const Tray& tray : p.trays) {
        for (int index : tray.contents) {
            if (index < 0 || index >= p.pieceCount || p.piece(index).holder != &tray)
                return "a tray lists a piece that lies elsewhere";
        }
    }
    return {};
}

// Serves groups and trays alike. Gaps in the ids are allowed: with a last id of 3, ids 1 and 3
// pass, while a second 1 or a 4 fails.
template <typename Record>
std::string CheckIds(const std::list<Record>& list, int lastId, const Record* cursor, const Record* found,
                     const char* what)
{
    std::set<int> ids;
    for (const Record& r : list) {
        if (r.id <= 0 || r.id > lastId || !ids.insert(r.id).second)
            return std::string(what) + " ids are not unique, positive and within the last id";
    }
    // A null cursor is valid. Others are compared by address only, so one left on a deleted record
    // is reported without being dereferenced.
    auto inList = [&](const Record* r) {
        return r == nullptr ||
               std::any_of(list.begin(), list.end(), [r](const Record& item) { return &item == r; });
    };
    if (!inList(cursor) || !inList(found)) return std::string("a ") + what + " cursor points at a deleted record";
    return {};
}

}  // namespace

std::string CheckPuzzleInvariants(const Puzzle& p)
{
    if (!p.made) return {};
    // CheckOrder has to stay first: the other two index pieces by pieceCount and rely on it
    // matching the vector's size.
    for (auto check : {CheckOrder, CheckGrid, CheckPlaces}) {
        if (std::string fault = check(p); !fault.empty()) return fault;
    }
    if (std::string fault = CheckIds(p.groups, p.lastGroupId, p.currentGroup, p.foundGroup, "group"); !fault.empty())
        return fault;
    if (std::string fault = CheckIds(p.trays, p.lastTrayId, p.currentTray, p.foundTray, "tray"); !fault.empty())
        return fault;
    return p.pieceGrid.Check(p.pieces);
}
