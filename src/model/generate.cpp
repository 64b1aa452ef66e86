#include "model/puzzle.h"

#include "platform/memory.h"
#include "platform/parts.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <vector>

namespace {

// 2^-15: a draw times this lies in [0, 1).
const double kDrawScale = std::ldexp(1.0, -15);


}  // namespace

GenerateResult Puzzle::Generate(Outlines outlines)
{
    // Finer than whole seconds, so two cuts in one second differ; folded to the generator's
    // 32 bits. The seed is kept, so a cut can be made again.
    const auto ticks = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    return Generate(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)), outlines);
}

GenerateResult Puzzle::Generate(std::uint32_t seed, Outlines outlines)
{
    Clear();
    if (rows <= 0 || columns <= 0) return GenerateResult::NothingToMake;
    // A count past 32 bits, or one whose records cannot be had, leaves the puzzle empty.
    const std::int64_t count = std::int64_t{columns} * rows;
    if (count > std::numeric_limits<std::int32_t>::max()) {
        pieceCount = 0;
        return GenerateResult::OutOfMemory;
    }
    const auto size = static_cast<std::size_t>(count);
    if (!CanAllocate(size * sizeof(Piece)) || !CanAllocate(size * sizeof(int))) {
        pieceCount = 0;
        return GenerateResult::OutOfMemory;
    }
    try {
        pieces = std::vector<Piece>(size);
        order = std::vector<int>(size);
    } catch (const std::bad_alloc&) {
        pieces = {};
        order = {};
        pieceCount = 0;
        return GenerateResult::OutOfMemory;
    }
    pieceCount = static_cast<int>(count);
    lastSeed = seed;
    random.Seed(seed);
    made = true;

    // The remainders of the division go to the first columns and rows, one pixel each, so the
    // cells tile the picture exactly.
    const int baseWidth = width / columns;
    const int baseHeight = height / rows;
    const int extraColumns = width - baseWidth * columns;
    const int extraRows = height - baseHeight * rows;
    // One knob size for the whole puzzle, so every tab fills its socket; from the smaller side
    // of the smallest cell, so sockets on opposite sides never meet and cut a piece apart.
    const int knob = std::min(baseWidth, baseHeight) / 8;
    bool outlinesBuilt = true;
    try {
        // Every draw of the generator is made in grid order first; the outlines, which draw
        // nothing, are then built on several cores.
        std::vector<Point> scattered(size);
        int cellTop = originY;
        for (int m = 0; m < rows; ++m) {
            const int rowHeight = baseHeight + (m < extraRows ? 1 : 0);
            int cellLeft = originX;
            for (int n = 0; n < columns; ++n) {
                const int columnWidth = baseWidth + (n < extraColumns ? 1 : 0);
                const int index = m * columns + n;
                scattered[static_cast<std::size_t>(index)] =
                    CutPiece(index, Rect::fromSize(cellLeft, cellTop, columnWidth, rowHeight), knob);
                cellLeft += columnWidth;
            }
            cellTop += rowHeight;
        }
        outlinesBuilt = BuildOutlines(scattered, outlines);
        FilePieces();
    } catch (const std::bad_alloc&) {
        // Memory ran out part way (records, outlines): nothing half-built is kept.
        Clear();
        pieceCount = 0;
        return GenerateResult::OutOfMemory;
    }
    return outlinesBuilt ? GenerateResult::Made : GenerateResult::MadeWithFaults;
}

Point Puzzle::CutPiece(int index, const Rect& cell, int knob)
{
    Piece& piece = this->piece(index);
    const int row = index / columns;
    const int column = index % columns;
    const bool lastRow = row == rows - 1;
    const bool lastColumn = column == columns - 1;
    piece.upNeighbour = row == 0 ? -1 : index - columns;
    piece.downNeighbour = lastRow ? -1 : index + columns;
    piece.leftNeighbour = column == 0 ? -1 : index - 1;
    piece.rightNeighbour = lastColumn ? -1 : index + 1;

    piece.homeX = cell.left;
    piece.homeY = cell.top;
    piece.x = cell.left - originX;
    piece.y = cell.top - originY;
    piece.width = cell.width();
    piece.height = cell.height();
    piece.level = index;

    if (style == PieceStyle::Jigsaw) {
        piece.knobSize = knob;
        // The draws are made in this order, bottom then right, for every piece.
        piece.bottomEdge = lastRow ? EdgeKind::Flat : RandomEdgeKind();
        piece.topEdge = row == 0 ? EdgeKind::Flat : OppositeEdge(this->piece(piece.upNeighbour).bottomEdge);
        piece.rightEdge = lastColumn ? EdgeKind::Flat : RandomEdgeKind();
        piece.leftEdge = column == 0 ? EdgeKind::Flat : OppositeEdge(this->piece(piece.leftNeighbour).rightEdge);
    } else {
        piece.topEdge = piece.bottomEdge = piece.rightEdge = piece.leftEdge = EdgeKind::Flat;
    }

    piece.holder = &board;
    piece.pictureDC = pictureDC;
    piece.drawOutline = drawOutline;
    piece.drawSetOutline = drawSetOutline;
    order[static_cast<std::size_t>(index)] = index;
    return RandomScatterPoint(cell.width(), cell.height());
}

bool Puzzle::BuildOutlines(const std::vector<Point>& scattered, Outlines outlines)
{
    if (outlines == Outlines::ByCaller) {
        // Where BuildOutline would put an untabbed piece's picture and home.
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            Piece& piece = pieces[i];
            piece.pictureX = piece.x;
            piece.pictureY = piece.y;
            piece.homeX = originX + piece.x;
            piece.homeY = originY + piece.y;
            piece.MoveTo(scattered[i].x, scattered[i].y, Redraw::No);
        }
        return true;
    }
    // Each piece's outline depends on its own record only, so any split gives the same pieces;
    // below a few thousand pieces a thread costs more than it saves.
    constexpr std::size_t kPiecesPerThread = 2000;
    return RunInParts(pieces.size(), kPiecesPerThread, [&](std::size_t from, std::size_t to) {
        bool built = true;
        for (std::size_t i = from; i < to; ++i) {
            Piece& piece = pieces[i];
            built &= piece.BuildOutline(originX, originY);
            piece.MoveTo(scattered[i].x, scattered[i].y, Redraw::No);
        }
        return built;
    });
}

EdgeKind Puzzle::RandomEdgeKind()
{
    const int r = random.Next();
    const double v = std::floor(1.0 - r * kDrawScale * -100.0);
    return v > 50 ? EdgeKind::Socket : EdgeKind::Tab;
}

Point Puzzle::RandomScatterPoint(int w, int h)
{
    for (int attempt = 0; attempt < 500; ++attempt) {
        const int a = random.Next();
        const int b = random.Next();
        const int x = static_cast<int>(std::floor(a * kDrawScale * ((board.visibleWidth - w) - scatterLeft) + scatterLeft));
        const int y = static_cast<int>(std::floor(b * kDrawScale * ((board.visibleHeight - h) - scatterTop) + scatterTop));
        if (x >= previewX + previewWidth || y >= previewY + previewHeight) return {x, y};
    }
    return {previewX + previewWidth + 5, previewY + previewHeight + 5};
}
