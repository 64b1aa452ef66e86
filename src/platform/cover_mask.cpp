#include "platform/cover_mask.h"

#include <algorithm>
#include <array>

CoverMask::CoverMask(const Rect& area)
    : area_(area.isEmpty() ? Rect{} : area),
      wordsAcross_((area_.width() + kBits - 1) / kBits),
      blocksAcross_(wordsAcross_ * (kBits / kBlock)),
      blockWordsAcross_((blocksAcross_ + kBits - 1) / kBits),
      bits_(static_cast<std::size_t>(wordsAcross_) * static_cast<std::size_t>(area_.height()), 0)
{
    const int width = area_.width();
    const int height = area_.height();
    const int blocksDown = (height + kBlock - 1) / kBlock;
    count_.assign(static_cast<std::size_t>(blocksAcross_) * static_cast<std::size_t>(blocksDown), 0);
    full_.assign(static_cast<std::size_t>(blockWordsAcross_) * static_cast<std::size_t>(blocksDown), 0);
    // What lies past the right and bottom edges counts as painted, so every block fills at 64.
    if (width % kBits != 0)
        for (int y = 0; y < height; ++y) row(y)[wordsAcross_ - 1] |= Bits(width % kBits, kBits);
    for (int by = 0; by < blocksDown; ++by) {
        const int rows = std::min(kBlock, height - by * kBlock);
        for (int bx = 0; bx < blocksAcross_; ++bx) {
            const int columns = std::clamp(width - bx * kBlock, 0, kBlock);
            const int outside = kBlock * kBlock - rows * columns;
            count_[static_cast<std::size_t>(by * blocksAcross_ + bx)] = static_cast<std::uint8_t>(outside);
            if (outside == kBlock * kBlock)
                full_[static_cast<std::size_t>(by * blockWordsAcross_ + bx / kBits)] |= Word{1} << (bx % kBits);
        }
    }
}

namespace {

constexpr std::array<std::uint8_t, 256> kBitsInByte = [] {
    std::array<std::uint8_t, 256> table{};
    for (std::size_t b = 0; b < table.size(); ++b)
        for (std::size_t v = b; v != 0; v >>= 1) table[b] = static_cast<std::uint8_t>(table[b] + (v & 1));
    return table;
}();

}  // namespace

int CoverMask::CountByte(std::uint8_t bits) { return kBitsInByte[bits]; }

int CoverMask::Count(Word bits)
{
    int n = 0;
    for (; bits != 0; bits >>= 8) n += kBitsInByte[bits & 0xFF];
    return n;
}

bool CoverMask::IsRowPainted(int y, int left, int right) const
{
    y -= area_.top;
    left = std::max(left, area_.left) - area_.left;
    right = std::min(right, area_.right) - area_.left;
    if (y < 0 || y >= area_.height() || left >= right) return true;
    const Word* bits = row(y);
    const int w0 = left / kBits;
    const int w1 = (right - 1) / kBits;
    for (int w = w0; w <= w1; ++w) {
        const Word wanted = Bits(w == w0 ? left % kBits : 0, w == w1 ? (right - 1) % kBits + 1 : kBits);
        if ((bits[w] & wanted) != wanted) return false;
    }
    return true;
}

void CoverMask::CountIntoBlocks(int y, int w, Word painted)
{
    const int by = y / kBlock;
    for (int k = 0; k < kBits / kBlock; ++k) {
        const int gained = CountByte(static_cast<std::uint8_t>(painted >> (k * kBlock)));
        if (gained == 0) continue;
        const int bx = w * (kBits / kBlock) + k;
        std::uint8_t& count = count_[static_cast<std::size_t>(by * blocksAcross_ + bx)];
        count = static_cast<std::uint8_t>(count + gained);
        if (count == kBlock * kBlock)
            full_[static_cast<std::size_t>(by * blockWordsAcross_ + bx / kBits)] |= Word{1} << (bx % kBits);
    }
}

bool CoverMask::LocalBlocksPainted(const Rect& local) const
{
    const int bx0 = local.left / kBlock;
    const int bx1 = (local.right - 1) / kBlock;
    for (int by = local.top / kBlock; by <= (local.bottom - 1) / kBlock; ++by) {
        const Word* full = full_.data() + static_cast<std::size_t>(by) * blockWordsAcross_;
        for (int w = bx0 / kBits; w <= bx1 / kBits; ++w) {
            const int from = w == bx0 / kBits ? bx0 % kBits : 0;
            const int to = w == bx1 / kBits ? bx1 % kBits + 1 : kBits;
            const Word wanted = Bits(from, to);
            if ((full[w] & wanted) != wanted) return false;
        }
    }
    return true;
}

bool CoverMask::IsPainted(const Rect& r) const
{
    const Rect local = r.intersected(area_).translated(-area_.left, -area_.top);
    if (r.intersected(area_).isEmpty() || LocalBlocksPainted(local)) return true;
    const int w0 = local.left / kBits;
    const int w1 = (local.right - 1) / kBits;
    for (int y = local.top; y < local.bottom; ++y) {
        const Word* bits = row(y);
        for (int w = w0; w <= w1; ++w) {
            const int from = w == w0 ? local.left % kBits : 0;
            const int to = w == w1 ? (local.right - 1) % kBits + 1 : kBits;
            const Word wanted = Bits(from, to);
            if ((bits[w] & wanted) != wanted) return false;
        }
    }
    return true;
}
