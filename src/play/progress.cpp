/*
 * Counts a puzzle's state afresh on each call and reports its finish once.
 */
#include "play/progress.h"

#include "model/puzzle.h"

Progress ProgressOf(const Puzzle& puzzle)
{
    if (!puzzle.made) return {};
    Progress p;
    p.pieces = static_cast<int>(puzzle.pieces.size());
    for (const Piece& piece : puzzle.pieces) {
        if (piece.set) ++p.setPieces;
        // A piece with no holder counts as in no tray.
        if (piece.holder != nullptr && piece.holder != &puzzle.board) ++p.inTrays;
    }
    p.groups = puzzle.groupCount();
    return p;
}

bool FinishLatch::JustFinished(const Progress& now)
{
    if (told_ || !now.finished()) return false;
    told_ = true;
    return true;
}
