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
// the whole z-order. Whoever moves a piece or hands it to another holder refiles it.
class PieceGrid {
public:
    static constexpr int kCell = 64;

    // Files every piece afresh.
    void Build(std::span<const Piece> pieces);
    void Clear();
    [[nodiscard]] bool isBuilt() const { return built_; }

    // Files piece `index` where it lies now.
    void Refile(int index, const Piece& piece);
    // How many entries the cells `rect` touches hold in `holder`, a piece once per cell; a
    // huge number when the rectangle touches more cells than are filled.
    [[nodiscard]] std::size_t CountIn(const Holder& holder, const Rect& rect) const;
    // Appends the pieces filed in `holder` in the cells `rect` touches; a piece may come more
    // than once.
    void Collect(const Holder& holder, const Rect& rect, std::vector<int>& out) const;
    // Empty when every piece is filed exactly where it lies, else what is wrong.
    [[nodiscard]] std::string Check(std::span<const Piece> pieces) const;

private:
    // The cells a box touches, both ends included; empty boxes touch none.
    struct Cells {
        const Holder* holder = nullptr;
        int left = 0;
        int top = 0;
        int right = -1;
        int bottom = -1;

        friend bool operator==(const Cells&, const Cells&) = default;
    };
    [[nodiscard]] static Cells CellsOf(const Holder* holder, const Rect& box);
    [[nodiscard]] static Cells CellsOf(const Piece& piece);
    struct Key {
        int holder = 0;
        int cx = 0;
        int cy = 0;

        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const
        {
            const std::uint64_t xy = (std::uint64_t{static_cast<std::uint32_t>(k.cx)} << 32) | static_cast<std::uint32_t>(k.cy);
            return std::hash<std::uint64_t>{}(xy ^ (std::uint64_t{static_cast<std::uint32_t>(k.holder)} * 0x9E3779B97F4A7C15ULL));
        }
    };
    void Add(int index, const Cells& cells);
    void Remove(int index, const Cells& cells);

    bool built_ = false;
    std::vector<Cells> filed_;  // by piece index
    std::unordered_map<Key, std::vector<int>, KeyHash> buckets_;
};
