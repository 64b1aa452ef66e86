#include "platform/scale_picture.h"

#include <QRgb>

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <vector>

namespace {

// Weights are fixed-point fractions of kWeightOne; those of one target pixel sum to it exactly,
// so a plain colour comes out unchanged. A vertical sum of weighted 8-bit channels is cut to 8
// fraction bits before the horizontal one, which keeps both sums below 2^32.
constexpr int kWeightBits = 16;
constexpr std::int64_t kWeightOne = std::int64_t{1} << kWeightBits;
constexpr int kMidShift = kWeightBits - 8;
constexpr int kOutShift = kWeightBits + 8;

// For every target pixel along one axis, the run of source pixels that makes it and their weights.
class AxisFilter {
public:
    AxisFilter(int from, int to)
    {
        first_.reserve(static_cast<std::size_t>(to) + 1);
        start_.reserve(static_cast<std::size_t>(to) + 1);
        for (int i = 0; i < to; ++i) {
            first_.push_back(0);
            start_.push_back(weights_.size());
            if (to <= from) AddCovered(i, from, to);
            else AddNearest(i, from, to);
        }
        start_.push_back(weights_.size());
    }

    [[nodiscard]] int first(int i) const { return first_[static_cast<std::size_t>(i)]; }
    [[nodiscard]] int count(int i) const
    {
        return static_cast<int>(start_[static_cast<std::size_t>(i) + 1] - start_[static_cast<std::size_t>(i)]);
    }
    [[nodiscard]] const std::uint32_t* weights(int i) const { return weights_.data() + start_[static_cast<std::size_t>(i)]; }

private:
    // Shrinking: target pixel i covers source [i * from / to, (i + 1) * from / to); each source
    // pixel weighs what of it lies inside, counted in 1/to parts of a pixel. Weights come from
    // rounded running sums, so they add up to kWeightOne exactly with each off by under a unit.
    void AddCovered(int i, int from, int to)
    {
        const std::int64_t begin = std::int64_t{i} * from;
        const std::int64_t end = begin + from;
        const int firstPixel = static_cast<int>(begin / to);
        first_.back() = firstPixel;
        std::int64_t covered = 0;
        std::int64_t given = 0;
        for (std::int64_t pixel = firstPixel; pixel * to < end; ++pixel) {
            covered += std::min(end, (pixel + 1) * to) - std::max(begin, pixel * to);
            const std::int64_t upTo = (covered * kWeightOne + from / 2) / from;
            weights_.push_back(static_cast<std::uint32_t>(upTo - given));
            given = upTo;
        }
    }

    // Growing: the centre of target pixel i lies between two source centres and blends them by
    // distance; beyond the outer centres the edge pixel holds.
    void AddNearest(int i, int from, int to)
    {
        const std::int64_t position = (2 * std::int64_t{i} + 1) * from - to;  // in 1/(2 to) of a pixel
        const std::int64_t unit = 2 * std::int64_t{to};
        const int left = position < 0 ? 0 : static_cast<int>(position / unit);
        const std::int64_t fraction = position < 0 ? 0 : position % unit;
        const auto right = static_cast<std::uint32_t>((fraction * kWeightOne + unit / 2) / unit);
        first_.back() = left;
        if (right == 0 || left + 1 >= from) {
            weights_.push_back(static_cast<std::uint32_t>(kWeightOne));
            return;
        }
        weights_.push_back(static_cast<std::uint32_t>(kWeightOne) - right);
        weights_.push_back(right);
    }

    std::vector<int> first_;
    std::vector<std::size_t> start_;
    std::vector<std::uint32_t> weights_;
};

// Rows of the picture as premultiplied 0xAARRGGBB. Rows already in that layout are read in
// place; others are converted one at a time into two slots, which serve both the two rows a
// growing target blends and the row two shrinking target rows share.
class PictureRows {
public:
    explicit PictureRows(const QImage& picture)
        : picture_(picture),
          direct_(picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32_Premultiplied)
    {
        if (direct_) return;
        for (auto& slot : slots_) slot.resize(static_cast<std::size_t>(picture.width()));
        if (picture.format() == QImage::Format_Indexed8) {
            palette_ = picture.colorTable();
            for (QRgb& colour : palette_) colour = qPremultiply(colour);
            palette_.resize(256, qRgba(0, 0, 0, 0xFF));
        }
    }

    [[nodiscard]] const QRgb* row(int y)
    {
        const auto* line = reinterpret_cast<const QRgb*>(picture_.constScanLine(y));
        if (direct_) return line;
        const auto slot = static_cast<std::size_t>(y & 1);
        if (tags_[slot] != y) {
            Convert(y, slots_[slot]);
            tags_[slot] = y;
        }
        return slots_[slot].data();
    }

private:
    void Convert(int y, std::vector<QRgb>& out) const
    {
        const uchar* line = picture_.constScanLine(y);
        const int width = picture_.width();
        switch (picture_.format()) {
        case QImage::Format_ARGB32:
            for (int x = 0; x < width; ++x) out[static_cast<std::size_t>(x)] = qPremultiply(reinterpret_cast<const QRgb*>(line)[x]);
            return;
        case QImage::Format_Indexed8:
            for (int x = 0; x < width; ++x) out[static_cast<std::size_t>(x)] = palette_[line[x]];
            return;
        default: {
            // A one-row image converts on this thread: Qt splits a conversion among threads only
            // by rows.
            QImage one(line, width, 1, picture_.bytesPerLine(), picture_.format());
            one.setColorTable(picture_.colorTable());
            const QImage converted = one.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            std::copy_n(reinterpret_cast<const QRgb*>(converted.constScanLine(0)), width, out.begin());
            return;
        }
        }
    }

    const QImage& picture_;
    const bool direct_;
    QList<QRgb> palette_;
    std::array<std::vector<QRgb>, 2> slots_;
    std::array<int, 2> tags_{-1, -1};
};

// The weighted sum of some picture rows, per channel, with 8 fraction bits.
void SumRows(const AxisFilter& vertical, int y, PictureRows& rows, std::vector<std::uint32_t>& sums)
{
    std::fill(sums.begin(), sums.end(), 0u);
    const std::uint32_t* weights = vertical.weights(y);
    // Channel by channel as bytes (blue, green, red, alpha in memory), which vectorises.
    const std::size_t channels = sums.size();
    for (int t = 0; t < vertical.count(y); ++t) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(rows.row(vertical.first(y) + t));
        const std::uint32_t weight = weights[t];
        std::uint32_t* sum = sums.data();
        for (std::size_t k = 0; k < channels; ++k) sum[k] += weight * bytes[k];
    }
    for (std::uint32_t& sum : sums) sum >>= kMidShift;
}

std::uint32_t Channel(std::uint32_t sum)
{
    return std::min<std::uint32_t>((sum + (1u << (kOutShift - 1))) >> kOutShift, 0xFFu);
}

// One target row from the summed rows: each pixel blends its columns, then lies over white.
void SumColumns(const AxisFilter& horizontal, const std::vector<std::uint32_t>& sums, bool opaque, Pixel* out,
                int width)
{
    for (int x = 0; x < width; ++x) {
        const std::uint32_t* weights = horizontal.weights(x);
        const std::uint32_t* column = sums.data() + static_cast<std::size_t>(horizontal.first(x)) * 4;
        const int count = horizontal.count(x);
        std::uint32_t blue = 0, green = 0, red = 0, alpha = 0;
        for (int t = 0; t < count; ++t, column += 4) {
            blue += weights[t] * column[0];
            green += weights[t] * column[1];
            red += weights[t] * column[2];
            alpha += weights[t] * column[3];
        }
        const std::uint32_t clear = opaque ? 0 : 0xFFu - Channel(alpha);
        out[x] = kBlack | std::min<std::uint32_t>(Channel(red) + clear, 0xFFu) << 16 |
                 std::min<std::uint32_t>(Channel(green) + clear, 0xFFu) << 8 |
                 std::min<std::uint32_t>(Channel(blue) + clear, 0xFFu);
    }
}

// At the picture's own size every target pixel is its source pixel over white: what the
// filters give with a single full weight, without summing (a large photo cut at its own size).
void CopyOverWhite(Surface& target, PictureRows& rows, bool opaque)
{
    const int width = target.width();
    for (int y = 0; y < target.height(); ++y) {
        const QRgb* in = rows.row(y);
        Pixel* out = target.scanline(y);
        if (opaque) {
            for (int x = 0; x < width; ++x) out[x] = kBlack | in[x];
            continue;
        }
        for (int x = 0; x < width; ++x) {
            const std::uint32_t clear = 0xFFu - qAlpha(in[x]);
            out[x] = kBlack | std::min<std::uint32_t>(qRed(in[x]) + clear, 0xFFu) << 16 |
                     std::min<std::uint32_t>(qGreen(in[x]) + clear, 0xFFu) << 8 |
                     std::min<std::uint32_t>(qBlue(in[x]) + clear, 0xFFu);
        }
    }
}

}  // namespace

bool ScalePicture(Surface& target, const QImage& picture)
{
    if (target.isNull() || picture.isNull()) return true;
    try {
        if (target.width() == picture.width() && target.height() == picture.height()) {
            PictureRows rows(picture);
            CopyOverWhite(target, rows, !picture.hasAlphaChannel());
            return true;
        }
        const AxisFilter horizontal(picture.width(), target.width());
        const AxisFilter vertical(picture.height(), target.height());
        PictureRows rows(picture);
        std::vector<std::uint32_t> sums(static_cast<std::size_t>(picture.width()) * 4);
        const bool opaque = !picture.hasAlphaChannel();
        for (int y = 0; y < target.height(); ++y) {
            SumRows(vertical, y, rows, sums);
            SumColumns(horizontal, sums, opaque, target.scanline(y), target.width());
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}
