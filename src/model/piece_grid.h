#pragma once

#include "platform/rect.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

class Holder;
class Piece;

// Buckets of pieces by the square cells their boxes (x, y, width, height as stored) touch, one
// grid for every holder, so the pieces reaching into a small area are found without walking
// the whole z-order. Set pieces are filed apart from loose ones, since they show shifted by the
// frame's scroll. Each cell keeps its pieces in z-order, bottom first, with their boxes, so a
// cell can be painted from the top down without a sort. Whoever moves a piece, hands it to
// another holder or sets it refiles it; whoever changes its level restacks it.
class PieceGrid {
public:
    static constexpr int kCell = 64;

    struct Entry {
        int index = 0;
        Rect box;  // as filed: the piece's x, y, width and height
    };

    // Files every piece afresh; `order` is the z-order, bottom first.
    void Build(std::span<const Piece> pieces, std::span<const int> order);
    void Clear();
    [[nodiscard]] bool isBuilt() const { return built_; }

    // Files piece `index` where it lies now.
    void Refile(int index, std::span<const Piece> pieces);
    // The pieces `moved` took new levels in the z-order while every other piece kept its order
    // among the rest: their entries move to match in every cell.
    void Restacked(std::span<const int> moved, std::span<const Piece> pieces);

    // How many entries the cells `rect` touches hold in `holder`, a piece once per cell; a
    // huge number when the rectangle touches more cells than are filled.
    [[nodiscard]] std::size_t CountIn(const Holder& holder, const Rect& rect) const;
    // Appends the pieces filed in `holder` in the cells `rect` touches, loose and set; a piece
    // may come more than once.
    void Collect(const Holder& holder, const Rect& rect, std::vector<int>& out) const;
    // The loose or the set pieces filed in cell (cx, cy) of `holder`, bottom first.
    [[nodiscard]] std::span<const Entry> InCell(const Holder& holder, bool set, int cx, int cy) const;
    // The cell a coordinate falls in, rounded down.
    [[nodiscard]] static int CellOf(int coordinate);
    // Empty when every piece is filed exactly where it lies, in z-order, else what is wrong.
    [[nodiscard]] std::string Check(std::span<const Piece> pieces) const;

private:
    // The cells a box touches, both ends included; empty boxes touch none.
    struct Cells {
        const Holder* holder = nullptr;
        bool set = false;
        int left = 0;
        int top = 0;
        int right = -1;
        int bottom = -1;

        friend bool operator==(const Cells&, const Cells&) = default;
    };
    [[nodiscard]] static Cells CellsOf(const Holder* holder, bool set, const Rect& box);
    [[nodiscard]] static Cells CellsOf(const Piece& piece);
    struct Key {
        int holder = 0;
        bool set = false;
        int cx = 0;
        int cy = 0;

        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const
        {
            const std::uint64_t xy = (std::uint64_t{static_cast<std::uint32_t>(k.cx)} << 32) | static_cast<std::uint32_t>(k.cy);
            const std::uint64_t layer = std::uint64_t{static_cast<std::uint32_t>(k.holder)} * 2 + (k.set ? 1 : 0);
            return std::hash<std::uint64_t>{}(xy ^ (layer * 0x9E3779B97F4A7C15ULL));
        }
    };
    using Bucket = std::vector<Entry>;
    template <typename Visit>
    void ForEachCell(const Cells& cells, Visit visit);
    void Add(int index, const Cells& cells, std::span<const Piece> pieces);
    void Remove(int index, const Cells& cells, std::span<const Piece> pieces);

    bool built_ = false;
    std::vector<Cells> filed_;  // by piece index
    std::unordered_map<Key, Bucket, KeyHash> buckets_;
};
