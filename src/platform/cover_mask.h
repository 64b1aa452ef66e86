#pragma once

#include "platform/rect.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

// Which pixels of a rectangle are painted, a bit each, for painting a stack of shapes from the
// top down so that every pixel is painted once, by the topmost shape over it. Blocks of 8 x 8
// pixels are counted as well, so a box over painted blocks is passed over in a few steps.
class CoverMask {
public:
    explicit CoverMask(const Rect& area);

    [[nodiscard]] const Rect& area() const { return area_; }
    // Every pixel of `r` that lies inside the area is painted.
    [[nodiscard]] bool IsPainted(const Rect& r) const;
    // Every pixel of row y within [left, right) that lies inside the area is painted.
    [[nodiscard]] bool IsRowPainted(int y, int left, int right) const;

    // Calls paint(left, right) for each run of unpainted pixels of row y within [left, right),
    // cut to the area, left to right, and marks them painted; returns how many there were.
    template <typename Paint>
    int PaintRow(int y, int left, int right, Paint&& paint);
    // Calls fill(y, left, right) for every run of pixels still unpainted, row by row.
    template <typename Fill>
    void ForEachUnpainted(Fill&& fill) const;

private:
    static constexpr int kBlock = 8;
    using Word = std::uint64_t;
    static constexpr int kBits = 64;

    [[nodiscard]] Word* row(int y) { return bits_.data() + static_cast<std::size_t>(y) * wordsAcross_; }
    [[nodiscard]] const Word* row(int y) const { return bits_.data() + static_cast<std::size_t>(y) * wordsAcross_; }
    // Bits [from, to) of a word, 0 <= from < to <= 64.
    [[nodiscard]] static Word Bits(int from, int to)
    {
        const Word upTo = to == kBits ? ~Word{0} : (Word{1} << to) - 1;
        return upTo & ~((Word{1} << from) - 1);
    }
    // Calls visit(w, bits) for each word w holding part of bits [from, to) of a row (from < to),
    // `bits` being that part of it, left to right; stops at the first visit answering false.
    template <typename Visit>
    static bool ForEachWord(int from, int to, Visit&& visit)
    {
        const int last = (to - 1) / kBits;
        for (int w = from / kBits; w <= last; ++w)
            if (!visit(w, Bits(w == from / kBits ? from % kBits : 0, w == last ? (to - 1) % kBits + 1 : kBits)))
                return false;
        return true;
    }
    // Every bit [from, to) of a row of words is set.
    [[nodiscard]] static bool AllSet(const Word* words, int from, int to)
    {
        return ForEachWord(from, to, [&](int w, Word wanted) { return (words[w] & wanted) == wanted; });
    }
    // The same in the area's own coordinates, the rectangle inside it: every 8 x 8 block it
    // touches is painted all over, a coarser and quicker IsPainted.
    [[nodiscard]] bool LocalBlocksPainted(const Rect& local) const;
    // The bits set, by table: without a popcount instruction a call to the runtime per word
    // costs more than the painting.
    [[nodiscard]] static int Count(Word bits);
    [[nodiscard]] static int CountByte(std::uint8_t bits);
    // Counts newly painted bits of word `w` of row y into their blocks.
    void CountIntoBlocks(int y, int w, Word painted);

    Rect area_;
    int wordsAcross_ = 0;
    int blocksAcross_ = 0;  // 8 to a word
    int blockWordsAcross_ = 0;
    std::vector<Word> bits_;           // row by row; bits past the area's right edge are set
    std::vector<std::uint8_t> count_;  // painted pixels of each block, those outside the area included
    std::vector<Word> full_;           // a bit for each block with all 64 painted, block row by block row
};

// Joins the set bits of words met left to right into runs, each handed to emit(from, to) whole
// (bit positions counted from the first word's first bit), a run going on from word to word.
template <typename Emit>
class RunJoiner {
public:
    explicit RunJoiner(Emit& emit) : emit_(emit) {}

    void Add(int word, std::uint64_t bits)
    {
        for (std::uint64_t rest = bits; rest != 0;) {
            const int start = std::countr_zero(rest);
            const int length = std::countr_zero(~(rest >> start));
            const int from = word * 64 + start;
            if (from != to_) Finish();
            if (to_ == from_) from_ = from;
            to_ = from + length;
            rest = start + length == 64 ? 0 : rest & ~((std::uint64_t{1} << (start + length)) - 1);
        }
    }
    // Hands on the run met last.
    void Finish()
    {
        if (to_ > from_) emit_(from_, to_);
        from_ = to_;
    }

private:
    Emit& emit_;
    int from_ = 0;
    int to_ = 0;
};

template <typename Paint>
int CoverMask::PaintRow(int y, int left, int right, Paint&& paint)
{
    y -= area_.top;
    left = std::max(left, area_.left) - area_.left;
    right = std::min(right, area_.right) - area_.left;
    if (y < 0 || y >= area_.height() || left >= right) return 0;
    Word* bits = row(y);
    int painted = 0;
    auto emit = [&](int from, int to) { paint(area_.left + from, area_.left + to); };
    RunJoiner runs(emit);
    ForEachWord(left, right, [&](int w, Word wanted) {
        const Word fresh = ~bits[w] & wanted;
        if (fresh == 0) return true;
        bits[w] |= fresh;
        CountIntoBlocks(y, w, fresh);
        painted += Count(fresh);
        runs.Add(w, fresh);
        return true;
    });
    runs.Finish();
    return painted;
}

template <typename Fill>
void CoverMask::ForEachUnpainted(Fill&& fill) const
{
    for (int y = 0; y < area_.height(); ++y) {
        const Word* bits = row(y);
        auto emit = [&](int from, int to) { fill(area_.top + y, area_.left + from, area_.left + to); };
        RunJoiner runs(emit);
        for (int w = 0; w < wordsAcross_; ++w) runs.Add(w, ~bits[w]);
        runs.Finish();
    }
}
