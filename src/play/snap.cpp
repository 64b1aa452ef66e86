/*
 * Finds where a dropped piece or group lines up with a true neighbour, then merges the two in a
 * separate step. TrySnap asks FindSnapPartner about the lone piece, or about a group's members in
 * turn, and changes nothing. Join takes that result but only alters group membership, so the
 * pieces must already have been moved to the place found.
 */
#include "play/snap.h"

#include "model/grouping.h"
#include "model/puzzle.h"
#include "play/render.h"

#include <array>
#include <cstdlib>
#include <vector>

namespace {

// Inclusive and in either direction: a gap or overlap of exactly kSnapDistance still fits.
bool Near(int a, int b) { return std::abs(a - b) <= kSnapDistance; }

}  // namespace

std::optional<SnapPartner> FindSnapPartner(const Puzzle& puzzle, int index)
{
    const Piece& piece = puzzle.piece(index);
    const Rect p = piece.GetBounds({.atPosition = true, .withoutTabs = true});
    // These undo the tab margin of the piece's own bounding box.
    const int leftTab = piece.leftEdge == EdgeKind::Tab ? piece.tabDepth() : 0;
    const int topTab = piece.topEdge == EdgeKind::Tab ? piece.tabDepth() : 0;
    const int rightTab = piece.rightEdge == EdgeKind::Tab ? piece.tabDepth() : 0;
    const int bottomTab = piece.bottomEdge == EdgeKind::Tab ? piece.tabDepth() : 0;

    // A negative index means no neighbour on that side. Group id 0 means ungrouped and is tested
    // first; otherwise two loose pieces, both with 0, would count as one group and never fit.
    auto qualifies = [&](int n) {
        if (n < 0) return false;
        const Piece& other = puzzle.piece(n);
        return (piece.groupId == 0 || other.groupId != piece.groupId) && other.holder == piece.holder && !other.set;
    };
    auto body = [&](int n) { return puzzle.piece(n).GetBounds({.atPosition = true, .withoutTabs = true}); };

    if (const int n = piece.upNeighbour; qualifies(n)) {
        const Rect b = body(n);
        if (Near(p.top, b.bottom) && Near(p.left, b.left)) return SnapPartner{n, b.left - leftTab, b.bottom - topTab};
    }
    if (const int n = piece.downNeighbour; qualifies(n)) {
        const Rect b = body(n);
        // The piece's body bottom has to meet the neighbour's top. With b.top 300, height 120 and
        // a bottom tab of 20, y is 200, and 200 + 120 - 20 gives 300 again.
        if (Near(b.top, p.bottom) && Near(p.left, b.left))
            return SnapPartner{n, b.left - leftTab, b.top - piece.height + bottomTab};
    }
    if (const int n = piece.leftNeighbour; qualifies(n)) {
        const Rect b = body(n);
        if (Near(p.top, b.top) && Near(p.left, b.right)) return SnapPartner{n, b.right - leftTab, b.top - topTab};
    }
    if (const int n = piece.rightNeighbour; qualifies(n)) {
        const Rect b = body(n);
        if (Near(p.top, b.top) && Near(b.left, p.right))
            return SnapPartner{n, b.left - piece.width + rightTab, b.top - topTab};
    }
    return std::nullopt;
}

std::optional<SnapJoin> TrySnap(const Puzzle& puzzle, int index)
{
    const Piece& piece = puzzle.piece(index);
    if (!piece.grouped) {
        const std::optional<SnapPartner> fit = FindSnapPartner(puzzle, index);
        if (!fit) return std::nullopt;
        return SnapJoin{fit->x, fit->y, fit->partner};
    }
    const PieceGroup* group = puzzle.GroupWithId(piece.groupId);
    if (group == nullptr) return std::nullopt;
    for (int m : group->members) {
        const std::optional<SnapPartner> fit = FindSnapPartner(puzzle, m);
        if (!fit) continue;
        const Piece& partner = puzzle.piece(fit->partner);
        // A partner naming a group that is gone joins nothing.
        if (partner.grouped && puzzle.GroupWithId(partner.groupId) == nullptr) return std::nullopt;
        const Piece& member = puzzle.piece(m);
        // The fit places the member's box, so its offset within the group is taken off. With the
        // group at x 100, the member at 140 and a fit at 143, the result is 103: the whole group
        // shifts by 3.
        return SnapJoin{fit->x + (group->x - member.x), fit->y + (group->y - member.y), fit->partner};
    }
    return std::nullopt;
}

void Join(Puzzle& puzzle, int index, const SnapJoin& join)
{
    // Held by reference, so the groupId read for the redraw at the end is the one the join left.
    const Piece& piece = puzzle.piece(index);
    const Piece& partner = puzzle.piece(join.partner);
    if (!piece.grouped) {
        if (partner.groupId != 0) {
            AddToGroup(puzzle, partner.groupId, std::array{index});
        } else {
            const int id = puzzle.CreateGroup(0, piece.holder);
            AddToGroup(puzzle, id, std::array{index, join.partner});
        }
    } else if (!partner.grouped) {
        AddToGroup(puzzle, piece.groupId, std::array{join.partner});
    } else {
        const int otherId = partner.groupId;
        const PieceGroup* other = puzzle.GroupWithId(otherId);
        if (other == nullptr) return;
        // Copied so that the list passed on stays whole while its pieces change groups; the old
        // group is deleted only afterwards.
        const std::vector<int> absorbed(other->members.begin(), other->members.end());
        AddToGroup(puzzle, piece.groupId, absorbed);
        DeleteGroup(puzzle, otherId);
    }
    // The outline now runs around the joined group as a whole.
    if (puzzle.drawOutline && puzzle.FindGroup(piece.groupId, CursorMove::No)) {
        // Snapping shifts a piece by at most kSnapDistance per axis, so this margin also takes in
        // where it lay before.
        const Rect b = puzzle.foundGroup->bounds;
        RedrawArea(puzzle, b.inflated(kSnapDistance), *piece.holder, Refresh::Now);
    }
}
