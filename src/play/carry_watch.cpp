/*
 * Notes the clicked piece's place at the first call that finds a carry running, then compares it
 * at the first call after the carry ends.
 */
#include "play/carry_watch.h"

#include "model/puzzle.h"
#include "play/carry.h"

CarryWatch::Place CarryWatch::PlaceOf(const Puzzle& puzzle, int piece)
{
    const Piece& p = puzzle.piece(piece);
    return {p.x, p.y, p.holder, p.set, p.grouped ? p.groupId : 0};
}

bool CarryWatch::Ended(const Puzzle& puzzle, const PlayState& state)
{
    if (state.carrying) {
        if (!pickedUp_) {
            piece_ = state.carriedPiece;
            pickedUp_ = PlaceOf(puzzle, piece_);
        }
        return false;
    }
    if (!pickedUp_) return false;
    const Place before = *pickedUp_;
    pickedUp_.reset();
    // The index is checked first: piece_ may lie past the end of a smaller puzzle.
    return piece_ < puzzle.pieceCount && PlaceOf(puzzle, piece_) != before;
}
