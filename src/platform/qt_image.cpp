#include "platform/qt_image.h"

#include "platform/memory.h"
#include "platform/scale_picture.h"

#include <QByteArray>
#include <QIODevice>
#include <QImageReader>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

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

std::size_t SurfaceBytes(int width, int height)
{
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * sizeof(Pixel);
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
    if (ScalePicture(target, picture)) return true;
    FreeSurface(target);
    return false;
}
