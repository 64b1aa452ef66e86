/*
 * Files pieces under the square cells their boxes touch, keyed by holder id, set state and cell
 * position. filed_ remembers the cells each piece was last entered in, so its old entries can
 * still be found after the piece has moved, been set or changed holder. Build fills everything,
 * Refile follows one piece, and Restacked follows changed levels. Buckets are searched by the
 * pieces' current levels, so new levels need Restacked before the next Refile.
 */
#include "model/piece_grid.h"

#include "model/holder.h"
#include "model/piece.h"

#include <algorithm>
#include <limits>
#include <sstream>

namespace {

using Entry = PieceGrid::Entry;

Rect FiledBox(const Piece& piece) { return Rect::fromSize(piece.x, piece.y, piece.width, piece.height); }

// Where an entry at `level` stands in a bucket kept in z-order: the first entry not below it.
std::vector<Entry>::iterator AtLevel(std::vector<Entry>& bucket, int level, std::span<const Piece> pieces)
{
    // The levels are read from `pieces`, not from the entries, so the bucket must already be
    // sorted by the current ones.
    return std::lower_bound(bucket.begin(), bucket.end(), level, [&](const Entry& e, int l) {
        return pieces[static_cast<std::size_t>(e.index)].level < l;
    });
}

// The entry of piece `index` in a bucket kept in z-order, found by its level; the end if absent.
std::vector<Entry>::iterator EntryOf(std::vector<Entry>& bucket, int index, std::span<const Piece> pieces)
{
    auto it = AtLevel(bucket, pieces[static_cast<std::size_t>(index)].level, pieces);
    if (it != bucket.end() && it->index == index) return it;
    // The level search misses when the bucket is out of step with the levels, so a plain scan has
    // the last word.
    return std::find_if(bucket.begin(), bucket.end(), [&](const Entry& e) { return e.index == index; });
}

}  // namespace

// Plain division would put -1 and 1 both in cell 0. Here -1 and -64 give cell -1, and -65 gives
// -(128 / 64) = -2.
int PieceGrid::CellOf(int coordinate)
{
    // Rounded down, so negative coordinates (trays scrolled, pieces past the left edge) fall
    // in cells of their own.
    return coordinate >= 0 ? coordinate / kCell : -((-coordinate + kCell - 1) / kCell);
}

PieceGrid::Cells PieceGrid::CellsOf(const Holder* holder, bool set, const Rect& box)
{
    // The default Cells has right and bottom at -1, so loops over it run zero times and its null
    // holder is not read.
    if (holder == nullptr || box.isEmpty()) return {};
    // Right and bottom are exclusive: a box from 0 to 64 touches cell 0 only, since 63 is its last
    // column.
    return {holder, set, CellOf(box.left), CellOf(box.top), CellOf(box.right - 1), CellOf(box.bottom - 1)};
}

PieceGrid::Cells PieceGrid::CellsOf(const Piece& piece) { return CellsOf(piece.holder, piece.set, FiledBox(piece)); }

template <typename Visit>
void PieceGrid::ForEachCell(const Cells& cells, Visit visit)
{
    for (int cy = cells.top; cy <= cells.bottom; ++cy)
        for (int cx = cells.left; cx <= cells.right; ++cx) visit(Key{cells.holder->id, cells.set, cx, cy});
}

void PieceGrid::Add(int index, const Cells& cells, std::span<const Piece> pieces)
{
    const Piece& piece = pieces[static_cast<std::size_t>(index)];
    ForEachCell(cells, [&](const Key& key) {
        Bucket& bucket = buckets_[key];
        // Asking for one level higher puts the entry after those at or below its own level, which
        // keeps the bucket bottom first.
        bucket.insert(AtLevel(bucket, piece.level + 1, pieces), Entry{index, FiledBox(piece)});
    });
}

void PieceGrid::Remove(int index, const Cells& cells, std::span<const Piece> pieces)
{
    ForEachCell(cells, [&](const Key& key) {
        auto bucket = buckets_.find(key);
        if (bucket == buckets_.end()) return;
        auto it = EntryOf(bucket->second, index, pieces);
        if (it == bucket->second.end()) return;
        bucket->second.erase(it);
        // Dropping emptied buckets keeps the map's size equal to the number of filled cells, which
        // CountIn compares against.
        if (bucket->second.empty()) buckets_.erase(bucket);
    });
}

void PieceGrid::Build(std::span<const Piece> pieces, std::span<const int> order)
{
    Clear();
    filed_.resize(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) filed_[i] = CellsOf(pieces[i]);
    auto append = [&](int index) {
        ForEachCell(filed_[static_cast<std::size_t>(index)], [&](const Key& key) {
            buckets_[key].push_back({index, FiledBox(pieces[static_cast<std::size_t>(index)])});
        });
    };
    // Walking the z-order from the bottom leaves every bucket in z-order.
    if (order.size() == pieces.size()) {
        for (int index : order) append(index);
    } else {
        // Without a full order the pieces go in by index, and each bucket is then sorted by level.
        for (std::size_t i = 0; i < pieces.size(); ++i) append(static_cast<int>(i));
        for (auto& [key, bucket] : buckets_)
            std::stable_sort(bucket.begin(), bucket.end(), [&](const Entry& a, const Entry& b) {
                return pieces[static_cast<std::size_t>(a.index)].level < pieces[static_cast<std::size_t>(b.index)].level;
            });
    }
    built_ = true;
}

void PieceGrid::Clear()
{
    built_ = false;
    filed_.clear();
    buckets_.clear();
}

void PieceGrid::Refile(int index, std::span<const Piece> pieces)
{
    if (!built_ || index < 0 || static_cast<std::size_t>(index) >= filed_.size()) return;
    const Piece& piece = pieces[static_cast<std::size_t>(index)];
    Cells& filed = filed_[static_cast<std::size_t>(index)];
    const Cells now = CellsOf(piece);
    // A piece 50 wide moved from x 10 to 14 still ends at column 63, in cell 0; at 15 it reaches
    // column 64 and has to be removed and added again.
    if (now == filed) {
        // A carry step rarely leaves the cells the piece touched: only the boxes move.
        ForEachCell(filed, [&](const Key& key) {
            auto bucket = buckets_.find(key);
            if (bucket == buckets_.end()) return;
            auto it = EntryOf(bucket->second, index, pieces);
            if (it != bucket->second.end()) it->box = FiledBox(piece);
        });
        return;
    }
    // Removal goes by the recorded cells, as the piece itself already shows its new place. It
    // reads the old holder's id, so that holder must still exist here.
    if (filed.holder != nullptr) Remove(index, filed, pieces);
    if (now.holder != nullptr) Add(index, now, pieces);
    filed = now;
}

// `moved` must name a piece no more than once, or the second pass would insert it twice. The filed
// cells do not change here, so buckets emptied in the first pass are filled again by the second.
void PieceGrid::Restacked(std::span<const int> moved, std::span<const Piece> pieces)
{
    if (!built_) return;
    auto filedAt = [&](int index) -> const Cells* {
        if (index < 0 || static_cast<std::size_t>(index) >= filed_.size()) return nullptr;
        const Cells& cells = filed_[static_cast<std::size_t>(index)];
        return cells.holder != nullptr ? &cells : nullptr;
    };
    // Out first, found by index: their levels changed, so a search by level would not find
    // them. The rest of each cell stays in z-order, so each goes back in where its new level
    // falls, the lowest first.
    for (int index : moved) {
        const Cells* cells = filedAt(index);
        if (cells == nullptr) continue;
        ForEachCell(*cells, [&](const Key& key) {
            auto found = buckets_.find(key);
            if (found == buckets_.end()) return;
            Bucket& bucket = found->second;
            auto it = std::find_if(bucket.begin(), bucket.end(), [&](const Entry& e) { return e.index == index; });
            if (it != bucket.end()) bucket.erase(it);
        });
    }
    std::vector<int> lowestFirst(moved.begin(), moved.end());
    std::sort(lowestFirst.begin(), lowestFirst.end(), [&](int a, int b) {
        return pieces[static_cast<std::size_t>(a)].level < pieces[static_cast<std::size_t>(b)].level;
    });
    for (int index : lowestFirst)
        if (const Cells* cells = filedAt(index)) Add(index, *cells, pieces);
}

std::size_t PieceGrid::CountIn(const Holder& holder, const Rect& rect) const
{
    // The set flag passed does not matter: only the cell range is used, and both layers are
    // counted below.
    const Cells cells = CellsOf(&holder, false, rect);
    // An area of more cells than are filled is looked at faster through the z-order.
    const std::int64_t touched = std::int64_t{cells.right - cells.left + 1} * (cells.bottom - cells.top + 1);
    // The map's size counts filled cells of every holder, set and loose apart. 80 touched cells
    // against 50 buckets give the large answer; at a quarter of the maximum, four of them still
    // add up without wrapping.
    if (touched > static_cast<std::int64_t>(buckets_.size())) return std::numeric_limits<std::size_t>::max() / 4;
    std::size_t count = 0;
    for (int cy = cells.top; cy <= cells.bottom; ++cy)
        for (int cx = cells.left; cx <= cells.right; ++cx)
            for (bool set : {false, true}) count += InCell(holder, set, cx, cy).size();
    return count;
}

// The result is ordered by cell, not by z-order, and whole buckets are taken without testing boxes
// against `rect`. The same cells serve loose and set pieces, so any scroll shift is left to the
// caller.
void PieceGrid::Collect(const Holder& holder, const Rect& rect, std::vector<int>& out) const
{
    const Cells cells = CellsOf(&holder, false, rect);
    for (int cy = cells.top; cy <= cells.bottom; ++cy)
        for (int cx = cells.left; cx <= cells.right; ++cx)
            for (bool set : {false, true})
                for (const Entry& e : InCell(holder, set, cx, cy)) out.push_back(e.index);
}

// The span points into the bucket, so adding or removing pieces can leave it dangling; an unfilled
// cell gives an empty one.
std::span<const Entry> PieceGrid::InCell(const Holder& holder, bool set, int cx, int cy) const
{
    auto bucket = buckets_.find({holder.id, set, cx, cy});
    if (bucket == buckets_.end()) return {};
    return bucket->second;
}

std::string PieceGrid::Check(std::span<const Piece> pieces) const
{
    if (!built_) return {};
    if (filed_.size() != pieces.size()) return "the piece grid does not file every piece";
    std::size_t expected = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Cells& filed = filed_[i];
        // Catches a missed Refile after a piece moved, changed holder or was set.
        if (!(filed == CellsOf(pieces[i]))) {
            std::ostringstream out;
            out << "the piece grid files a piece where it does not lie (piece " << i << ")";
            return out.str();
        }
        // A piece over 2 by 3 cells adds 6 expected entries.
        if (filed.holder != nullptr)
            expected += static_cast<std::size_t>(filed.right - filed.left + 1) * static_cast<std::size_t>(filed.bottom - filed.top + 1);
    }
    std::size_t entries = 0;
    for (const auto& [key, bucket] : buckets_) {
        const Entry* below = nullptr;
        for (const Entry& e : bucket) {
            if (e.index < 0 || static_cast<std::size_t>(e.index) >= filed_.size())
                return "the piece grid holds a piece that does not exist";
            const Cells& filed = filed_[static_cast<std::size_t>(e.index)];
            if (filed.holder == nullptr || filed.holder->id != key.holder || filed.set != key.set ||
                key.cx < filed.left || key.cx > filed.right || key.cy < filed.top || key.cy > filed.bottom)
                return "the piece grid holds a piece in a cell its box does not touch";
            if (!(e.box == FiledBox(pieces[static_cast<std::size_t>(e.index)])))
                return "the piece grid keeps a box a piece no longer has";
            // Levels are distinct, so z-order within a cell is strictly rising; a piece twice
            // in one cell breaks it too.
            if (below != nullptr && pieces[static_cast<std::size_t>(below->index)].level >=
                                        pieces[static_cast<std::size_t>(e.index)].level)
                return "the piece grid keeps a cell out of z-order";
            below = &e;
        }
        entries += bucket.size();
    }
    // Each entry is a distinct piece and cell it touches; as many as those pairs means all.
    if (entries != expected) return "the piece grid holds a piece twice or misses one";
    return {};
}
