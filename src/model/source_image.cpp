#include "model/source_image.h"

#include "platform/qt_image.h"

#include <QFile>
#include <QImageReader>

#include <cmath>
#include <limits>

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

LoadResult SourceImage::LoadPicture(const QString& path, int boardTop, int previewMaxWidth,
                                                 int previewMaxHeight)
{
    previewX = 0;
    previewY = boardTop;
    previewWidth = previewMaxWidth;
    previewHeight = previewMaxHeight;
    measure = true;
    return LoadFromFile(path);
}

LoadResult SourceImage::LoadFromFile(const QString& path)
{
    LoadResult result = LoadResult::Loaded;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // The picture held so far is measured and rendered again below.
        result = LoadResult::CannotOpen;
    } else {
        picture = QImage();
        // Decoding from the open file rather than a copy of it: a huge file that is no
        // picture is refused from its first bytes. The name's extension is no guide.
        QImageReader reader(&file);
        reader.setDecideFormatFromContent(true);
        picture = reader.read();
        file.close();
        if (picture.isNull()) return LoadResult::CannotDecode;
    }
    if (picture.isNull()) return result;

    if (measure) {
        pixelWidth = picture.width();
        pixelHeight = picture.height();
        aspect = pixelHeight != 0 ? static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight) : 1.0f;
    }
    if (!Render()) {
        picture = QImage();
        return LoadResult::CannotDecode;
    }
    return result;
}

bool SourceImage::Render()
{
    FitToAspect(previewWidth, previewHeight, aspect);
    if (RenderImage(fullDC, picture, pixelWidth, pixelHeight) &&
        RenderImage(previewDC, picture, previewWidth, previewHeight))
        return true;
    FreeSurface(fullDC);
    FreeSurface(previewDC);
    return false;
}

bool SourceImage::RenderAtSize(int width, int height)
{
    if (picture.isNull()) return true;
    // The thumbnail shows the picture being cut again, also after Blank whitened it.
    return RenderImage(fullDC, picture, width, height) && RenderImage(previewDC, picture, previewWidth, previewHeight);
}

void SourceImage::Blank()
{
    FillRect(fullDC, Rect::fromSize(0, 0, pixelWidth, pixelHeight), kWhite);
    FillRect(previewDC, Rect::fromSize(0, 0, previewWidth, previewHeight), kWhite);
}
