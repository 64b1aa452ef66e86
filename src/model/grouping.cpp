/*
 * Grows a group one piece at a time, keeping its box, region and smallest picture and home
 * coordinates in step with its members, and removes a group by id. Both functions look the group
 * up first and change nothing when it is missing; adding then works on the record the lookup
 * leaves in currentGroup.
 */
#include "model/grouping.h"

#include "model/puzzle.h"

#include <algorithm>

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
        if (group.holder == nullptr) group.holder = piece.holder;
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
        // The translate above needs the old x and y, so they are replaced only now. With the group
        // at x 100 and a piece at x 80, u.left is 80 and the old region moves 20 right.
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
