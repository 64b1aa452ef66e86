#include "platform/qt_image.h"

#include "platform/memory.h"

#include <QByteArray>
#include <QIODevice>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>

namespace {

// The most bytes a reader may use per pixel of the picture: 64-bit pixels for 16-bit PNG and
// TIFF, the largest Qt's readers make.
constexpr std::uint64_t kDecodeBytesPerPixel = 8;

// Qt refuses every picture above a fixed allocation (128 MB, some 33 megapixels) unless told
// otherwise, and only process-wide. The limit is raised for one decode, to what the picture
// itself needs, and put back after it; decoding happens on the GUI thread only.
class ScopedAllocationLimit {
public:
    explicit ScopedAllocationLimit(QSize ownSize) : previous_(QImageReader::allocationLimit())
    {
        if (!ownSize.isValid() || previous_ == 0) return;  // 0: no limit at all
        const std::uint64_t bytes = static_cast<std::uint64_t>(ownSize.width()) *
                                    static_cast<std::uint64_t>(ownSize.height()) * kDecodeBytesPerPixel;
        const std::uint64_t megabytes = bytes / (std::uint64_t{1} << 20) + 1;
        const int needed = static_cast<int>(std::min<std::uint64_t>(megabytes, std::numeric_limits<int>::max()));
        if (needed > previous_) QImageReader::setAllocationLimit(needed);
    }
    ~ScopedAllocationLimit() { QImageReader::setAllocationLimit(previous_); }
    ScopedAllocationLimit(const ScopedAllocationLimit&) = delete;
    ScopedAllocationLimit& operator=(const ScopedAllocationLimit&) = delete;

private:
    int previous_;
};

// Whether the reader's decoder itself reads a reduced copy (JPEG scales while it decodes, by
// up to eight; a drawing is drawn at the size asked). Others decode everything and then scale,
// so a smaller copy of those costs as much as the whole.
bool DecodesReduced(const QByteArray& format)
{
    return format == "jpeg" || format == "jpg" || format == "svg" || format == "svgz";
}

// The size as shown, from the size stored in the file: a quarter turn swaps the sides.
QSize Shown(QSize stored, QImageIOHandler::Transformations transformation)
{
    return transformation.testFlag(QImageIOHandler::TransformationRotate90) ? stored.transposed() : stored;
}

// Below this many bytes of target the whole picture is scaled at once, with Qt's best smooth
// scaling; above it the picture is drawn band by band straight into the surface, so a puzzle
// of several hundred megabytes never needs a second copy of itself.
constexpr std::size_t kWholeScaleBytes = std::size_t{16} << 20;
constexpr std::size_t kBandBytes = std::size_t{4} << 20;

std::size_t SurfaceBytes(int width, int height)
{
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * sizeof(Pixel);
}

// A writable view of rows [top, top + rows) of the surface.
QImage RowsImage(Surface& surface, int top, int rows)
{
    return QImage(reinterpret_cast<uchar*>(surface.scanline(top)), surface.width(), rows,
                  static_cast<qsizetype>(surface.width()) * static_cast<qsizetype>(sizeof(Pixel)),
                  QImage::Format_RGB32);
}

// Scales the whole picture into a temporary, then lays it over the white surface. False when
// the temporary cannot be had.
bool DrawScaledWhole(Surface& target, const QImage& picture)
{
    QImage scaled;
    try {
        scaled = picture.scaled(target.width(), target.height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (scaled.isNull() || scaled.width() != target.width() || scaled.height() != target.height()) return false;
    QImage view = RowsImage(target, 0, target.height());
    QPainter painter(&view);
    painter.drawImage(0, 0, scaled);
    return painter.end();
}

// Draws the picture stretched over the whole surface, one band of rows at a time: each band
// samples the picture through the same mapping, so the bands meet without a seam.
bool DrawInBands(Surface& target, const QImage& picture)
{
    const std::size_t rowBytes = SurfaceBytes(target.width(), 1);
    const int bandRows = static_cast<int>(std::clamp<std::size_t>(kBandBytes / rowBytes, 1, target.height()));
    const QRectF whole(0, 0, target.width(), target.height());
    for (int top = 0; top < target.height(); top += bandRows) {
        const int rows = std::min(bandRows, target.height() - top);
        QImage band = RowsImage(target, top, rows);
        if (band.isNull()) return false;
        QPainter painter(&band);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(whole.translated(0, -top), picture, QRectF(picture.rect()));
        if (!painter.end()) return false;
    }
    return true;
}

}  // namespace

PictureInfo ReadPictureInfo(QIODevice& device)
{
    QImageReader reader(&device);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (!stored.isValid() || stored.isEmpty()) return {};
    return {Shown(stored, reader.transformation()), DecodesReduced(reader.format())};
}

QImage DecodePicture(QIODevice& device, QSize size, QSize ownSize)
{
    QImageReader reader(&device);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    const ScopedAllocationLimit limit(ownSize);
    // Invalid: the picture's own size, whatever it is.
    const QSize target = size.isValid() && ownSize.isValid() ? size.boundedTo(ownSize) : ownSize;
    if (target.isValid()) {
        if (target.isEmpty() || !CanAllocate(SurfaceBytes(target.width(), target.height()))) return {};
        // The reader scales before it turns the picture, so it is asked in the file's own
        // orientation.
        if (target != ownSize) reader.setScaledSize(Shown(target, reader.transformation()));
    }
    return reader.read();
}

QImage SurfaceImage(const Surface& surface)
{
    if (surface.isNull()) return {};
    return QImage(reinterpret_cast<const uchar*>(surface.scanline(0)), surface.width(), surface.height(),
                  static_cast<qsizetype>(surface.width()) * static_cast<qsizetype>(sizeof(Pixel)),
                  QImage::Format_RGB32);
}

bool RenderImage(Surface& target, const QImage& picture, int width, int height)
{
    if (!MakeSurface(target, width, height)) return false;
    if (target.isNull() || picture.isNull()) return true;
    // Shrinking needs a temporary no larger than the picture already held; growing is done in
    // place once the temporary would be large.
    const bool small = SurfaceBytes(width, height) <= kWholeScaleBytes ||
                       (width <= picture.width() && height <= picture.height());
    if (small && DrawScaledWhole(target, picture)) return true;
    FillRect(target, target.rect(), kWhite);
    if (DrawInBands(target, picture)) return true;
    FreeSurface(target);
    return false;
}
