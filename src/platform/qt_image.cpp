#include "platform/qt_image.h"

#include <QPainter>

#include <algorithm>
#include <cstddef>
#include <new>

namespace {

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
