/*
 * Keeps one bit per pixel of an area and, above that, a painted-pixel count and a full flag for
 * each 8 x 8 block. Newly painted bits are counted into their blocks, and a block reaching 64 gets
 * its flag. Queries about a rectangle try the flags first and read pixel rows only when those do
 * not settle it. Whatever lies outside the area counts as painted.
 */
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
            // Padding blocks wholly past the right edge would come out negative, hence the clamp.
            // At width 10, the second block of a full-height row has 2 columns and starts at 64 -
            // 16 = 48.
            const int columns = std::clamp(width - bx * kBlock, 0, kBlock);
            const int outside = kBlock * kBlock - rows * columns;
            count_[static_cast<std::size_t>(by * blocksAcross_ + bx)] = static_cast<std::uint8_t>(outside);
            // A block with no pixel inside the area never gains any, so its flag has to be set
            // here.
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

// An empty span, or a row outside the area, answers true.
bool CoverMask::IsRowPainted(int y, int left, int right) const
{
    y -= area_.top;
    left = std::max(left, area_.left) - area_.left;
    right = std::min(right, area_.right) - area_.left;
    return y < 0 || y >= area_.height() || left >= right || AllSet(row(y), left, right);
}

// `painted` must hold only bits that were clear before: a pixel counted twice would flag its block
// too early or carry the count past 64.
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

// Widens `local`, which must not be empty, to whole blocks: a right edge of 16 ends after block 1,
// 17 after block 2. False therefore proves nothing about `local` itself.
bool CoverMask::LocalBlocksPainted(const Rect& local) const
{
    const int blockRight = (local.right - 1) / kBlock + 1;
    for (int by = local.top / kBlock; by <= (local.bottom - 1) / kBlock; ++by)
        if (!AllSet(full_.data() + static_cast<std::size_t>(by) * blockWordsAcross_, local.left / kBlock, blockRight))
            return false;
    return true;
}

bool CoverMask::IsPainted(const Rect& r) const
{
    const Rect inside = r.intersected(area_);
    if (inside.isEmpty()) return true;
    const Rect local = inside.translated(-area_.left, -area_.top);
    // A block that is not full may have its gaps outside `r`, so the rows decide then.
    if (LocalBlocksPainted(local)) return true;
    for (int y = local.top; y < local.bottom; ++y)
        if (!AllSet(row(y), local.left, local.right)) return false;
    return true;
}
