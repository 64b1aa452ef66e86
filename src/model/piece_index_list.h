#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

// An ordered list of piece indices: the members of a group in the order they joined, or the
// pieces of a tray in the order they arrived. The same index may appear more than once;
// Remove takes the first.
class PieceIndexList {
public:
    [[nodiscard]] int count() const { return static_cast<int>(values_.size()); }
    [[nodiscard]] bool isEmpty() const { return values_.empty(); }
    [[nodiscard]] bool Contains(int value) const
    {
        return std::find(values_.begin(), values_.end(), value) != values_.end();
    }

    void Add(int value) { values_.push_back(value); }
    bool Remove(int value)
    {
        auto it = std::find(values_.begin(), values_.end(), value);
        if (it == values_.end()) return false;
        values_.erase(it);
        return true;
    }
    // Writes the values from first to last into `out`, which holds at least count() entries.
    void CopyTo(std::span<int> out) const
    {
        std::copy_n(values_.begin(), std::min(values_.size(), out.size()), out.begin());
    }

    [[nodiscard]] auto begin() const { return values_.begin(); }
    [[nodiscard]] auto end() const { return values_.end(); }

private:
    std::vector<int> values_;
};
