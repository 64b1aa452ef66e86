#include "model/apply_puzzle_file.h"

#include "model/grouping.h"
#include "model/puzzle.h"
#include "model/puzzle_file.h"
#include "model/tray_contents.h"
#include "platform/parts.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

void ApplyTrays(Puzzle& puzzle, const ParsedPuzzleFile& file, const OpenTrayWindow& openWindow)
{
    for (const TrayFileRecord& record : file.trays) {
        Tray& tray = puzzle.AddTrayRecord(record.id);
        if (openWindow) openWindow(tray, record);
    }
}

void ApplyGroups(Puzzle& puzzle, const ParsedPuzzleFile& file)
{
    for (const GroupFileRecord& record : file.groups) puzzle.CreateGroup(record.id, puzzle.HolderWithId(record.trayId));
    puzzle.lastTrayId = std::max(puzzle.lastTrayId, file.header.lastTrayId);
    puzzle.lastGroupId = std::max(puzzle.lastGroupId, file.header.lastGroupId);
}

// Cuts a piece's outline at its cell, with the edges the file recorded in a jigsaw puzzle;
// rectangles keep the flat edges they were cut with, as their records' edges are not read.
void CutPieceOfRecord(const Puzzle& puzzle, PieceStyle style, Piece& piece, const PieceFileRecord& record)
{
    if (style != PieceStyle::Rectangles) {
        piece.knobSize = record.knobSize;
        piece.topEdge = record.topEdge;
        piece.bottomEdge = record.bottomEdge;
        piece.rightEdge = record.rightEdge;
        piece.leftEdge = record.leftEdge;
    }
    piece.x = piece.pictureX;
    piece.y = piece.pictureY;
    piece.BuildOutline(puzzle.originX, puzzle.originY);
}

void ApplyPiece(Puzzle& puzzle, int index, const PieceFileRecord& record)
{
    Piece& piece = puzzle.piece(index);
    piece.MoveTo(record.x, record.y, Redraw::No);
    piece.set = record.set;
    // A piece is only ever invisible while carried; the file was saved outside a carry.
    piece.visible = true;
    piece.level = record.level;
    puzzle.order[static_cast<std::size_t>(record.level)] = index;
    if (record.grouped) AddToGroup(puzzle, record.groupId, std::array{index});
    if (record.trayId != 0 && puzzle.FindTray(record.trayId, CursorMove::No)) {
        Tray& tray = *puzzle.foundTray;
        piece.holder = &tray;
        puzzle.AddPieceToTray(tray.id, index);
    }
}

// Cuts a piece that a file stopped short of and leaves it at its scattered place. In a jigsaw
// puzzle its edges meet its upper and left neighbours; its lower and right neighbours were not
// read either, so they follow it.
void CutUnreadPiece(Puzzle& puzzle, PieceStyle style, int index, int knob)
{
    Piece& piece = puzzle.piece(index);
    const Point scattered{piece.x, piece.y};
    if (style != PieceStyle::Rectangles) {
        piece.knobSize = knob;
        piece.topEdge =
            piece.upNeighbour < 0 ? EdgeKind::Flat : OppositeEdge(puzzle.piece(piece.upNeighbour).bottomEdge);
        piece.leftEdge =
            piece.leftNeighbour < 0 ? EdgeKind::Flat : OppositeEdge(puzzle.piece(piece.leftNeighbour).rightEdge);
        piece.bottomEdge = piece.downNeighbour < 0 ? EdgeKind::Flat : EdgeKind::Tab;
        piece.rightEdge = piece.rightNeighbour < 0 ? EdgeKind::Flat : EdgeKind::Tab;
    }
    piece.x = piece.pictureX;
    piece.y = piece.pictureY;
    piece.BuildOutline(puzzle.originX, puzzle.originY);
    piece.MoveTo(scattered.x, scattered.y, Redraw::No);
}

void ApplyPieces(Puzzle& puzzle, const ParsedPuzzleFile& file)
{
    const PieceStyle style = file.header.style;
    if (style != PieceStyle::Rectangles) puzzle.style = style;
    const std::size_t count = static_cast<std::size_t>(puzzle.pieceCount);
    const std::size_t read = std::min(file.pieces.size(), count);
    std::vector<bool> levelTaken(count, false);
    // The outlines first, on several cores: each piece is cut from its own record alone.
    constexpr std::size_t kPiecesPerThread = 2000;
    RunInParts(read, kPiecesPerThread, [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i)
            CutPieceOfRecord(puzzle, style, puzzle.piece(static_cast<int>(i)), file.pieces[i]);
        return true;
    });
    for (std::size_t i = 0; i < read; ++i) {
        ApplyPiece(puzzle, static_cast<int>(i), file.pieces[i]);
        levelTaken[static_cast<std::size_t>(file.pieces[i].level)] = true;
    }
    // Pieces the file did not reach keep their scattered places and take the free levels in
    // their order, so the z-order stays a permutation; in a jigsaw puzzle they are cut to fit
    // the neighbours that were read, so every seam is still a tab against a socket.
    std::size_t freeLevel = 0;
    const int knob = file.pieces.empty() ? 0 : file.pieces.front().knobSize;
    for (std::size_t i = read; i < count; ++i) {
        while (levelTaken[freeLevel]) ++freeLevel;
        levelTaken[freeLevel] = true;
        puzzle.piece(static_cast<int>(i)).level = static_cast<int>(freeLevel);
        puzzle.order[freeLevel] = static_cast<int>(i);
        CutUnreadPiece(puzzle, style, static_cast<int>(i), knob);
    }
}

// Each tray grows to hold what it was given, now that groups have their final boxes.
void FitTrays(Puzzle& puzzle)
{
    for (Tray& tray : puzzle.trays) {
        const std::vector<int> held(tray.contents.begin(), tray.contents.end());
        for (int index : held) FitTrayToPiece(puzzle, index);
    }
}

}  // namespace

void ApplyPuzzleFile(Puzzle& puzzle, const ParsedPuzzleFile& file, const OpenTrayWindow& openWindow)
{
    ApplyTrays(puzzle, file, openWindow);
    ApplyGroups(puzzle, file);
    ApplyPieces(puzzle, file);
    FitTrays(puzzle);
    puzzle.FilePieces();
}
