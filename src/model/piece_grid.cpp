#include "model/piece_grid.h"

#include "model/holder.h"
#include "model/piece.h"

#include <algorithm>
#include <limits>
#include <sstream>

namespace {

int CellOf(int coordinate)
{
    // Rounded down, so negative coordinates (trays scrolled, pieces past the left edge) fall
    // in cells of their own.
    return coordinate >= 0 ? coordinate / PieceGrid::kCell : -((-coordinate + PieceGrid::kCell - 1) / PieceGrid::kCell);
}

}  // namespace

PieceGrid::Cells PieceGrid::CellsOf(const Holder* holder, const Rect& box)
{
    if (holder == nullptr || box.isEmpty()) return {};
    return {holder, CellOf(box.left), CellOf(box.top), CellOf(box.right - 1), CellOf(box.bottom - 1)};
}

PieceGrid::Cells PieceGrid::CellsOf(const Piece& piece)
{
    return CellsOf(piece.holder, Rect::fromSize(piece.x, piece.y, piece.width, piece.height));
}

void PieceGrid::Add(int index, const Cells& cells)
{
    for (int cy = cells.top; cy <= cells.bottom; ++cy)
        for (int cx = cells.left; cx <= cells.right; ++cx) buckets_[{cells.holder->id, cx, cy}].push_back(index);
}

void PieceGrid::Remove(int index, const Cells& cells)
{
    for (int cy = cells.top; cy <= cells.bottom; ++cy) {
        for (int cx = cells.left; cx <= cells.right; ++cx) {
            auto bucket = buckets_.find({cells.holder->id, cx, cy});
            if (bucket == buckets_.end()) continue;
            std::vector<int>& entries = bucket->second;
            auto it = std::find(entries.begin(), entries.end(), index);
            if (it == entries.end()) continue;
            *it = entries.back();
            entries.pop_back();
            if (entries.empty()) buckets_.erase(bucket);
        }
    }
}

void PieceGrid::Build(std::span<const Piece> pieces)
{
    Clear();
    filed_.resize(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        filed_[i] = CellsOf(pieces[i]);
        Add(static_cast<int>(i), filed_[i]);
    }
    built_ = true;
}

void PieceGrid::Clear()
{
    built_ = false;
    filed_.clear();
    buckets_.clear();
}

void PieceGrid::Refile(int index, const Piece& piece)
{
    if (!built_ || index < 0 || static_cast<std::size_t>(index) >= filed_.size()) return;
    Cells& filed = filed_[static_cast<std::size_t>(index)];
    const Cells now = CellsOf(piece);
    // A carry step rarely leaves the cells the piece touched.
    if (now == filed) return;
    Remove(index, filed);
    Add(index, now);
    filed = now;
}

std::size_t PieceGrid::CountIn(const Holder& holder, const Rect& rect) const
{
    const Cells cells = CellsOf(&holder, rect);
    // An area of more cells than are filled is looked at faster through the z-order.
    const std::int64_t touched = std::int64_t{cells.right - cells.left + 1} * (cells.bottom - cells.top + 1);
    if (touched > static_cast<std::int64_t>(buckets_.size())) return std::numeric_limits<std::size_t>::max() / 4;
    std::size_t count = 0;
    for (int cy = cells.top; cy <= cells.bottom; ++cy) {
        for (int cx = cells.left; cx <= cells.right; ++cx) {
            auto bucket = buckets_.find({holder.id, cx, cy});
            if (bucket != buckets_.end()) count += bucket->second.size();
        }
    }
    return count;
}

void PieceGrid::Collect(const Holder& holder, const Rect& rect, std::vector<int>& out) const
{
    const Cells cells = CellsOf(&holder, rect);
    for (int cy = cells.top; cy <= cells.bottom; ++cy) {
        for (int cx = cells.left; cx <= cells.right; ++cx) {
            auto bucket = buckets_.find({holder.id, cx, cy});
            if (bucket != buckets_.end()) out.insert(out.end(), bucket->second.begin(), bucket->second.end());
        }
    }
}

std::string PieceGrid::Check(std::span<const Piece> pieces) const
{
    if (!built_) return {};
    if (filed_.size() != pieces.size()) return "the piece grid does not file every piece";
    std::size_t expected = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Cells& filed = filed_[i];
        if (!(filed == CellsOf(pieces[i]))) {
            std::ostringstream out;
            out << "the piece grid files a piece where it does not lie (piece " << i << ")";
            return out.str();
        }
        if (filed.holder != nullptr)
            expected += static_cast<std::size_t>(filed.right - filed.left + 1) * static_cast<std::size_t>(filed.bottom - filed.top + 1);
    }
    std::size_t entries = 0;
    for (const auto& [key, bucket] : buckets_) {
        for (int index : bucket) {
            if (index < 0 || static_cast<std::size_t>(index) >= filed_.size())
                return "the piece grid holds a piece that does not exist";
            const Cells& filed = filed_[static_cast<std::size_t>(index)];
            if (filed.holder == nullptr || filed.holder->id != key.holder || key.cx < filed.left ||
                key.cx > filed.right || key.cy < filed.top || key.cy > filed.bottom)
                return "the piece grid holds a piece in a cell its box does not touch";
        }
        std::vector<int> sorted = bucket;
        std::sort(sorted.begin(), sorted.end());
        if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
            return "the piece grid holds a piece twice in one cell";
        entries += bucket.size();
    }
    // Each entry is a distinct piece and cell it touches; as many as those pairs means all.
    if (entries != expected) return "the piece grid holds a piece twice or misses one";
    return {};
}
