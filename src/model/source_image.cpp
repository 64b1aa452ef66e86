#include "model/source_image.h"

#include "platform/memory.h"
#include "platform/qt_image.h"
#include "platform/regular_file.h"

#include <QBuffer>
#include <QFile>

#include <cmath>
#include <cstddef>
#include <limits>

namespace {

std::size_t SurfaceBytes(QSize size)
{
    return static_cast<std::size_t>(size.width()) * static_cast<std::size_t>(size.height()) * sizeof(Pixel);
}

}  // namespace

int RoundHalfDown(float f)
{
    // Converting a float outside the int range is undefined; such sizes only come from
    // nonsense input, so they are pinned to the ends of the range.
    if (std::isnan(f)) return 0;
    if (f >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (f < -2147483648.0f) return std::numeric_limits<int>::min();
    const int t = static_cast<int>(f);
    if (f - static_cast<float>(t) > 0.5f) return static_cast<int>(std::ceil(f));
    return t;
}

void FitToAspect(int& width, int& height, float aspect)
{
    if (!(aspect > 0.0f) || !std::isfinite(aspect)) return;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // A zero height never has the ratio; the rule below then takes the width down to 0.
    if (height != 0 && w / h == aspect) return;
    const float heightForWidth = w / aspect;
    if (heightForWidth > h) {
        const float widthForHeight = aspect * h;
        width = RoundHalfDown(widthForHeight);
    } else {
        height = RoundHalfDown(heightForWidth);
    }
}

LoadResult SourceImage::LoadPicture(const QString& path, int boardTop, int previewMaxWidth, int previewMaxHeight,
                                    QSize puzzleSize)
{
    puzzleSize_ = puzzleSize;
    previewX = 0;
    previewY = boardTop;
    previewWidth = previewMaxWidth;
    previewHeight = previewMaxHeight;
    measure = true;
    return LoadFromFile(path);
}

LoadResult SourceImage::LoadFromFile(const QString& path)
{
    QFile file;
    if (!OpenRegularFile(file, path)) {
        // The picture held so far is measured and rendered again.
        if (!HasPicture()) return LoadResult::CannotOpen;
        const LoadResult shown = Show();
        return shown == LoadResult::Loaded ? LoadResult::CannotOpen : shown;
    }
    Release();
    const LoadResult read = Read(file);
    return read == LoadResult::Loaded ? Show() : read;
}

LoadResult SourceImage::Read(QFile& file)
{
    // The header is read from the open file first: a huge file that is no picture is refused
    // from its first bytes, never read whole. The name's extension is no guide.
    const PictureInfo info = ReadPictureInfo(file);
    if (info.size.isValid() && !CanAllocate(SurfaceBytes(info.size))) return LoadResult::TooLarge;
    if (!file.seek(0) || !CanAllocate(static_cast<std::size_t>(file.size()))) return LoadResult::TooLarge;
    encoded_ = file.readAll();
    ownSize_ = info.size;
    decodesReduced_ = info.decodesReduced;
    if (!ownSize_.isValid()) {
        // A reader that tells no size before decoding: the picture is decoded whole to learn it.
        decoded_ = Decode({});
        ownSize_ = decoded_.size();
    }
    if (encoded_.isEmpty() || ownSize_.isEmpty()) {
        Release();
        return LoadResult::CannotDecode;
    }
    return LoadResult::Loaded;
}

LoadResult SourceImage::Show()
{
    // Measured and fitted aside first: a picture whose pixels turn out unreadable changes nothing.
    const float shownAspect =
        measure ? static_cast<float>(ownSize_.width()) / static_cast<float>(ownSize_.height()) : aspect;
    int thumbWidth = previewWidth;
    int thumbHeight = previewHeight;
    FitToAspect(thumbWidth, thumbHeight, shownAspect);
    // The decode the coming puzzle would make is made now where a thumbnail's would not serve
    // it, so the puzzle's render finds its pixels already decoded.
    QSize decodeFor(thumbWidth, thumbHeight);
    const QSize thumbDecode = DecodeSizeFor(decodeFor);
    const QSize puzzleDecode = DecodeSizeFor(puzzleSize_);
    const bool thumbnailServes =
        thumbDecode.width() >= puzzleDecode.width() && thumbDecode.height() >= puzzleDecode.height();
    if (!puzzleSize_.isEmpty() && !thumbnailServes) decodeFor = puzzleSize_;
    if (DecodedFor(decodeFor).isNull()) {
        Release();
        return LoadResult::CannotDecode;
    }
    if (measure) {
        pixelWidth = ownSize_.width();
        pixelHeight = ownSize_.height();
        aspect = shownAspect;
    }
    previewWidth = thumbWidth;
    previewHeight = thumbHeight;
    FreeSurface(fullDC);
    if (RenderImage(previewDC, decoded_, previewWidth, previewHeight)) return LoadResult::Loaded;
    Release();
    return LoadResult::TooLarge;
}

QImage SourceImage::Decode(QSize size)
{
    ++decodeCount_;
    QBuffer buffer;
    buffer.setData(encoded_);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    return DecodePicture(buffer, size, ownSize_);
}

const QImage& SourceImage::DecodedFor(QSize size)
{
    // Where the decoder cannot reduce, the whole picture is decoded once and scaled from memory
    // for every size; where it can, a held copy at least as large as asked serves.
    const QSize wanted = DecodeSizeFor(size);
    if (decoded_.isNull() || decoded_.width() < wanted.width() || decoded_.height() < wanted.height())
        decoded_ = Decode(wanted);
    return decoded_;
}

QSize SourceImage::DecodeSizeFor(QSize size) const { return decodesReduced_ ? size.boundedTo(ownSize_) : ownSize_; }

bool SourceImage::RenderAtSize(int width, int height)
{
    if (!HasPicture()) return true;
    const bool empty = width <= 0 || height <= 0;
    if (!empty && DecodedFor(QSize(width, height)).isNull()) {
        FreeSurface(fullDC);
        return false;
    }
    // The thumbnail shows the picture being cut again, also after Blank whitened it.
    return RenderImage(fullDC, empty ? QImage() : decoded_, width, height) &&
           RenderImage(previewDC, decoded_, previewWidth, previewHeight);
}

void SourceImage::Release()
{
    encoded_.clear();
    ownSize_ = {};
    decodesReduced_ = false;
    decoded_ = QImage();
    decodeCount_ = 0;
}

void SourceImage::Blank()
{
    FillRect(fullDC, Rect::fromSize(0, 0, pixelWidth, pixelHeight), kWhite);
    FillRect(previewDC, Rect::fromSize(0, 0, previewWidth, previewHeight), kWhite);
}
