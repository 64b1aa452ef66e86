#include "play/snap.h"

#include "model/puzzle.h"
#include "play/carry.h"
#include "play/render.h"

#include <array>
#include <cstdlib>
#include <vector>

namespace {

bool Near(int a, int b) { return std::abs(a - b) <= 4; }

}  // namespace

std::optional<SnapPartner> FindSnapPartner(const Puzzle& puzzle, int index)
{
    const Piece& piece = puzzle.piece(index);
    const Rect p = piece.GetBounds({.atPosition = true, .withoutTabs = true});
    const int k2 = 2 * piece.knobSize;
    // The 2k terms undo the tab margin of the piece's own bounding box.
    const int leftTab = piece.leftEdge == EdgeKind::Tab ? k2 : 0;
    const int topTab = piece.topEdge == EdgeKind::Tab ? k2 : 0;
    const int rightTab = piece.rightEdge == EdgeKind::Tab ? k2 : 0;
    const int bottomTab = piece.bottomEdge == EdgeKind::Tab ? k2 : 0;

    auto qualifies = [&](int n) {
        if (n < 0) return false;
        const Piece& other = puzzle.piece(n);
        return (piece.groupId == 0 || other.groupId != piece.groupId) && other.trayId == piece.trayId && !other.set;
    };
    auto body = [&](int n) {
        return puzzle.piece(n).GetBounds({.atPosition = true, .withoutTabs = true});
    };

    if (const int n = piece.upNeighbour; qualifies(n)) {
        const Rect b = body(n);
        if (Near(p.top, b.bottom) && Near(p.left, b.left)) return SnapPartner{n, b.left - leftTab, b.bottom - topTab};
    }
    if (const int n = piece.downNeighbour; qualifies(n)) {
        const Rect b = body(n);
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

bool TrySnap(Puzzle& puzzle, int index)
{
    Piece& piece = puzzle.piece(index);
    const CarryMove into{.rebuild = true, .overOthers = true};
    bool joined = false;
    if (!piece.grouped) {
        const std::optional<SnapPartner> fit = FindSnapPartner(puzzle, index);
        if (!fit) return false;
        MoveCarried(puzzle, index, puzzle.grabOffsetX + fit->x, puzzle.grabOffsetY + fit->y, into);
        const Piece& partner = puzzle.piece(fit->partner);
        if (partner.groupId != 0) {
            AddToGroup(puzzle, partner.groupId, std::array{index});
        } else {
            const int id = puzzle.CreateGroup(0, 0);
            AddToGroup(puzzle, id, std::array{index, fit->partner});
        }
        joined = true;
    } else {
        if (!puzzle.FindGroup(piece.groupId, CursorMove::Yes)) return false;
        PieceGroup& group = *puzzle.currentGroup;
        const int groupId = group.id;
        // Members in the order they joined; the first that fits decides.
        const std::vector<int> members(group.members.begin(), group.members.end());
        for (int m : members) {
            const std::optional<SnapPartner> fit = FindSnapPartner(puzzle, m);
            if (!fit) continue;
            const Piece& member = puzzle.piece(m);
            const int gx = fit->x + (group.x - member.x);
            const int gy = fit->y + (group.y - member.y);
            const Piece& partner = puzzle.piece(fit->partner);
            if (!partner.grouped) {
                MoveCarried(puzzle, index, puzzle.grabOffsetX + gx, puzzle.grabOffsetY + gy, into);
                AddToGroup(puzzle, groupId, std::array{fit->partner});
            } else {
                // The carried group absorbs the other one and keeps its id.
                const int otherId = partner.groupId;
                if (!puzzle.FindGroup(otherId, CursorMove::No)) break;
                const std::vector<int> absorbed(puzzle.foundGroup->members.begin(), puzzle.foundGroup->members.end());
                MoveCarried(puzzle, index, puzzle.grabOffsetX + gx, puzzle.grabOffsetY + gy, into);
                AddToGroup(puzzle, groupId, absorbed);
                DeleteGroup(puzzle, otherId);
            }
            joined = true;
            break;
        }
    }
    // The outline now runs around the joined group as a whole.
    if (joined && puzzle.drawOutline && puzzle.FindGroup(piece.groupId, CursorMove::No)) {
        const Rect b = puzzle.foundGroup->bounds;
        RedrawArea(puzzle, {b.left - 4, b.top - 4, b.right + 4, b.bottom + 4}, piece.trayId, piece.window);
    }
    return joined;
}

void AddToGroup(Puzzle& puzzle, int groupId, std::span<const int> indices)
{
    if (indices.empty() || !puzzle.FindGroup(groupId, CursorMove::Yes)) return;
    PieceGroup& group = *puzzle.currentGroup;
    for (int p : indices) {
        Piece& piece = puzzle.piece(p);
        if (piece.groupId == groupId) continue;
        group.members.Add(p);
        piece.groupId = groupId;
        piece.grouped = true;
        const Rect r = piece.GetBounds({.atPosition = true});
        if (group.trayId == 0) group.trayId = piece.trayId;
        const bool first = group.members.count() == 1;
        const Rect u = group.bounds.united(r);
        if (first) {
            group.pictureX = piece.pictureX;
            group.pictureY = piece.pictureY;
            group.homeX = piece.homeX;
            group.homeY = piece.homeY;
        } else {
            group.pictureX = std::min(group.pictureX, piece.pictureX);
            group.pictureY = std::min(group.pictureY, piece.pictureY);
            group.homeX = std::min(group.homeX, piece.homeX);
            group.homeY = std::min(group.homeY, piece.homeY);
            // The region stays relative to the (possibly new) top-left.
            group.region.translate(group.x - u.left, group.y - u.top);
        }
        group.bounds = u;
        group.x = u.left;
        group.y = u.top;
        group.width = u.width();
        group.height = u.height();
        const Region t = piece.region.translated(piece.x - u.left, piece.y - u.top);
        group.region = first ? t : group.region.united(t);
    }
}

bool DeleteGroup(Puzzle& puzzle, int id)
{
    if (!puzzle.FindGroup(id, CursorMove::No)) return false;
    puzzle.RemoveGroup(id);
    return true;
}
