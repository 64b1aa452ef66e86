#include "model/source_image.h"
#include "support/picture_bytes.h"
#include "platform/qt_image.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

constexpr Pixel kRed = 0xFFFF0000u;
constexpr Pixel kGreen = 0xFF00FF00u;
constexpr Pixel kBlue = 0xFF0000FFu;
constexpr Pixel kYellow = 0xFFFFFF00u;
constexpr Pixel kStripeColours[] = {kRed, kGreen, kBlue, kYellow};

// Four upright stripes of 16 x 32, red, green, blue and yellow: blocks wide enough for JPEG to
// keep their colours in the middle.
QImage Stripes()
{
    QImage image(64, 32, QImage::Format_RGB32);
    for (int i = 0; i < 4; ++i) {
        QPainter painter(&image);
        painter.fillRect(16 * i, 0, 16, 32, QColor::fromRgb(kStripeColours[i]));
    }
    return image;
}

QImage Solid(int width, int height, Pixel colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(colour));
    return image;
}

QString Save(const QTemporaryDir& dir, const QString& name, const QImage& image, const char* format)
{
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path, format)) << name.toStdString();
    return path;
}

QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// Whether two colours differ by at most `tolerance` in each channel.
bool Near(Pixel a, Pixel b, int tolerance)
{
    for (int shift : {0, 8, 16, 24})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

bool AllOpaque(const Surface& s)
{
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if ((s.pixel(x, y) & kBlack) != kBlack) return false;
    return true;
}

// The stripes as rendered into a w x h surface: the middle of each stripe keeps its colour.
void ExpectStripes(const Surface& s, int tolerance)
{
    ASSERT_FALSE(s.isNull());
    for (int i = 0; i < 4; ++i) {
        const int x = (2 * i + 1) * s.width() / 8;
        for (int y : {s.height() / 4, s.height() / 2, 3 * s.height() / 4})
            EXPECT_TRUE(Near(s.pixel(x, y), kStripeColours[i], tolerance))
                << "stripe " << i << " at " << x << "," << y << ": " << std::hex << s.pixel(x, y);
    }
}

// The picture's bytes in a format Qt writes.
QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    EXPECT_TRUE(buffer.open(QIODevice::WriteOnly));
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

// A JPEG tagged with an EXIF orientation, as cameras write it: an APP1 segment holding a
// one-entry TIFF directory (tag 0x0112, a SHORT) right after the start-of-image marker. Qt's
// writer cannot write the tag itself.
QByteArray WithOrientation(const QByteArray& jpeg, int orientation)
{
    QByteArray exif("Exif\0\0MM\0\x2A\0\0\0\x08", 14);  // big-endian, directory at offset 8
    exif += QByteArray("\0\x01\x01\x12\0\x03\0\0\0\x01", 10);  // one entry: orientation, SHORT x 1
    exif += static_cast<char>(0);
    exif += static_cast<char>(orientation);
    exif += QByteArray(2 + 4, '\0');  // padding of the value, then no next directory
    const int length = static_cast<int>(exif.size()) + 2;
    QByteArray segment("\xFF\xE1", 2);
    segment += static_cast<char>(length >> 8);
    segment += static_cast<char>(length & 0xFF);
    return jpeg.left(2) + segment + exif + jpeg.mid(2);
}


TEST(SourceImageSizing, RoundHalfDownSendsExactHalvesDown)
{
    struct Case {
        float f;
        int expected;
    };
    const Case cases[] = {
        {2.5f, 2},       {2.50001f, 3},   {2.0f, 2},      {0.0f, 0},     {2.4999f, 2},
        {749.99994f, 750}, {666.6667f, 667}, {1e10f, std::numeric_limits<int>::max()},
        {std::nanf(""), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundHalfDown(c.f), c.expected) << c.f;
}

TEST(SourceImageSizing, FitToAspectShrinksOneSideToTheRatio)
{
    struct Case {
        int width, height;
        float aspect;
        int expectedWidth, expectedHeight;
    };
    const float landscape = 800.0f / 600.0f;  // 1.3333334 in single precision
    const Case cases[] = {
        {1000, 1000, 1.3333334f, 1000, 750},
        {1000, 500, 1.3333334f, 667, 500},
        {100, 100, landscape, 100, 75},
        {100, 100, 300.0f / 600.0f, 50, 100},
        {100, 100, 1.0f, 100, 100},  // the ratio holds: nothing is rounded
        {800, 600, landscape, 800, 600},
        {1536, 864, landscape, 1152, 864},
        {0, 0, landscape, 0, 0},
        {100, 0, landscape, 0, 0},    // no height to divide by: the width goes to the ratio of 0
        {100, 70, 0.0f, 100, 70},     // no ratio to fit to
        {100, 70, std::numeric_limits<float>::infinity(), 100, 70},
    };
    for (const Case& c : cases) {
        int w = c.width;
        int h = c.height;
        FitToAspect(w, h, c.aspect);
        EXPECT_EQ(w, c.expectedWidth) << c.width << "x" << c.height << " at " << c.aspect;
        EXPECT_EQ(h, c.expectedHeight) << c.width << "x" << c.height << " at " << c.aspect;
    }
}

TEST(SourceImage, DecodesByContentsWhateverTheName)
{
    struct Case {
        const char* format;
        const char* name;  // a misleading extension proves the contents decide
        int tolerance;
    };
    const Case cases[] = {{"BMP", "stripes.bmp", 0},   {"PNG", "stripes_really_png.jpg", 0},
                          {"JPEG", "stripes.jpg", 24}, {"JPEG", "no_extension", 24},
                          {"PNG", "stripes.png", 0},   {"WEBP", "stripes.webp", 24},
                          {"TIFF", "stripes.tif", 0}};
    QTemporaryDir dir;
    const QImage stripes = Stripes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SourceImage source;
        ASSERT_EQ(source.LoadPicture(Save(dir, QString::fromLatin1(c.name), stripes, c.format), 30, 100, 100),
                  LoadResult::Loaded);
        EXPECT_TRUE(source.HasPicture());
        EXPECT_EQ(source.pixelWidth, 64);
        EXPECT_EQ(source.pixelHeight, 32);
        EXPECT_EQ(source.aspect, 2.0f);
        // The full-size copy waits for the puzzle's size.
        EXPECT_TRUE(source.fullDC.isNull());
        ASSERT_TRUE(source.RenderAtSize(64, 32));
        ASSERT_EQ(source.fullDC.width(), 64);
        ASSERT_EQ(source.fullDC.height(), 32);
        ExpectStripes(source.fullDC, c.tolerance);
        EXPECT_TRUE(AllOpaque(source.fullDC));
        EXPECT_EQ(source.previewWidth, 100);
        EXPECT_EQ(source.previewHeight, 50);
        ExpectStripes(source.previewDC, c.tolerance);
        if (c.tolerance == 0) {
            // A lossless picture at its own size arrives pixel for pixel.
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 64; ++x) ASSERT_EQ(source.fullDC.pixel(x, y), stripes.pixel(x, y));
        }
    }
}

TEST(SourceImage, DecodesTheGifFixtureWithTransparentPixelsOverWhite)
{
    SourceImage source;
    ASSERT_EQ(source.LoadPicture(QStringLiteral(QUILLOMAR_FIXTURES "/four_by_two.gif"), 0, 100, 100),
              LoadResult::Loaded);
    EXPECT_EQ(source.pixelWidth, 4);
    EXPECT_EQ(source.pixelHeight, 2);
    EXPECT_EQ(source.aspect, 2.0f);
    ASSERT_TRUE(source.RenderAtSize(4, 2));
    const Pixel expected[2][4] = {{kRed, kGreen, kBlue, kWhite}, {kWhite, kBlue, kGreen, kRed}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(source.fullDC.pixel(x, y), expected[y][x]) << x << "," << y;
    EXPECT_EQ(source.previewWidth, 100);
    EXPECT_EQ(source.previewHeight, 50);
}

TEST(SourceImage, ThumbnailFillsTheBoxAtThePictureRatio)
{
    struct Case {
        int width, height;
        float aspect;
        int previewWidth, previewHeight;
    };
    const Case cases[] = {
        {800, 600, 1.3333334f, 100, 75},
        {300, 600, 0.5f, 50, 100},
        {100, 100, 1.0f, 100, 100},
        {96, 96, 1.0f, 100, 100},  // a smaller picture still fills the box
    };
    QTemporaryDir dir;
    SourceImage source;  // one object: each load starts again from the full box
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const QString path =
            Save(dir, QStringLiteral("%1x%2.png").arg(c.width).arg(c.height), Solid(c.width, c.height, kBlue), "PNG");
        ASSERT_EQ(source.LoadPicture(path, 27, 100, 100), LoadResult::Loaded);
        EXPECT_TRUE(source.measure);
        EXPECT_EQ(source.previewX, 0);
        EXPECT_EQ(source.previewY, 27);
        EXPECT_EQ(source.aspect, c.aspect);
        EXPECT_EQ(source.previewWidth, c.previewWidth);
        EXPECT_EQ(source.previewHeight, c.previewHeight);
        EXPECT_EQ(source.previewDC.width(), c.previewWidth);
        EXPECT_EQ(source.previewDC.height(), c.previewHeight);
        EXPECT_EQ(source.previewDC.pixel(c.previewWidth - 1, c.previewHeight - 1), kBlue);
        EXPECT_TRUE(source.fullDC.isNull());
    }
}

TEST(SourceImage, AFileThatCannotBeOpenedRendersTheHeldPictureAgain)
{
    QTemporaryDir dir;
    SourceImage source;
    const QString missing = dir.filePath(QStringLiteral("missing.png"));

    // With nothing held, nothing happens.
    EXPECT_EQ(source.LoadPicture(missing, 30, 100, 100), LoadResult::CannotOpen);
    EXPECT_FALSE(source.HasPicture());
    EXPECT_TRUE(source.fullDC.isNull());
    EXPECT_EQ(source.pixelWidth, 0);
    EXPECT_EQ(source.aspect, 1.0f);

    ASSERT_EQ(source.LoadPicture(Save(dir, QStringLiteral("stripes.png"), Stripes(), "PNG"), 30, 100, 100),
              LoadResult::Loaded);
    ASSERT_TRUE(source.RenderAtSize(10, 7));
    source.Blank();
    EXPECT_EQ(source.LoadPicture(missing, 40, 80, 80), LoadResult::CannotOpen);
    EXPECT_TRUE(source.HasPicture());
    EXPECT_EQ(source.pixelWidth, 64);
    EXPECT_EQ(source.aspect, 2.0f);
    EXPECT_TRUE(source.fullDC.isNull());
    ASSERT_TRUE(source.RenderAtSize(64, 32));
    EXPECT_EQ(source.fullDC.width(), 64);
    EXPECT_EQ(source.fullDC.height(), 32);
    ExpectStripes(source.fullDC, 0);
    EXPECT_EQ(source.previewY, 40);
    EXPECT_EQ(source.previewWidth, 80);
    EXPECT_EQ(source.previewHeight, 40);
    ExpectStripes(source.previewDC, 0);
}

TEST(SourceImage, AFileThatCannotBeDecodedReleasesThePictureAndKeepsTheSurfaces)
{
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"garbage.bmp", QByteArray("this is not a picture, only some words in a file")},
        {"empty.jpg", QByteArray()},
        {"truncated.png", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
    };
    QTemporaryDir dir;
    const QString good = Save(dir, QStringLiteral("stripes.png"), Stripes(), "PNG");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SourceImage source;
        ASSERT_EQ(source.LoadPicture(good, 30, 100, 100), LoadResult::Loaded);
        const Surface fullBefore = source.fullDC;
        const Surface previewBefore = source.previewDC;

        EXPECT_EQ(source.LoadPicture(Write(dir, QString::fromLatin1(c.name), c.bytes), 30, 100, 100),
                  LoadResult::CannotDecode);
        EXPECT_FALSE(source.HasPicture());
        EXPECT_EQ(source.fullDC, fullBefore);
        EXPECT_EQ(source.previewDC, previewBefore);
        EXPECT_EQ(source.pixelWidth, 64);
        EXPECT_EQ(source.pixelHeight, 32);

        // Without a picture a render asks nothing and changes nothing.
        EXPECT_TRUE(source.RenderAtSize(5, 5));
        EXPECT_EQ(source.fullDC, fullBefore);
    }
}

TEST(SourceImage, WithoutMeasuringANewPictureTakesTheOldSize)
{
    QTemporaryDir dir;
    SourceImage source;
    ASSERT_EQ(source.LoadPicture(Save(dir, QStringLiteral("stripes.png"), Stripes(), "PNG"), 30, 100, 100),
              LoadResult::Loaded);
    source.measure = false;
    ASSERT_EQ(source.LoadFromFile(Save(dir, QStringLiteral("green.png"), Solid(10, 10, kGreen), "PNG")),
              LoadResult::Loaded);
    EXPECT_EQ(source.pixelWidth, 64);
    EXPECT_EQ(source.pixelHeight, 32);
    EXPECT_EQ(source.aspect, 2.0f);
    EXPECT_EQ(source.previewDC, Surface(100, 50, kGreen));
    ASSERT_TRUE(source.RenderAtSize(source.pixelWidth, source.pixelHeight));
    ASSERT_EQ(source.fullDC.width(), 64);
    ASSERT_EQ(source.fullDC.height(), 32);
    EXPECT_EQ(source.fullDC.pixel(0, 0), kGreen);
    EXPECT_EQ(source.fullDC.pixel(63, 31), kGreen);
}

TEST(SourceImage, RenderAtSizeStretchesThePictureAndKeepsItsMeasure)
{
    QTemporaryDir dir;
    SourceImage source;
    ASSERT_EQ(source.LoadPicture(Save(dir, QStringLiteral("stripes.bmp"), Stripes(), "BMP"), 30, 100, 100),
              LoadResult::Loaded);
    const Surface previewBefore = source.previewDC;

    ASSERT_TRUE(source.RenderAtSize(256, 20));
    EXPECT_EQ(source.fullDC.width(), 256);
    EXPECT_EQ(source.fullDC.height(), 20);
    ExpectStripes(source.fullDC, 0);
    EXPECT_TRUE(AllOpaque(source.fullDC));
    EXPECT_EQ(source.pixelWidth, 64);
    EXPECT_EQ(source.pixelHeight, 32);
    EXPECT_EQ(source.aspect, 2.0f);
    EXPECT_EQ(source.previewDC, previewBefore);

    // A size the machine cannot hold is refused without harm; the picture stays for the next try.
    EXPECT_FALSE(source.RenderAtSize(1 << 30, 1 << 30));
    EXPECT_TRUE(source.fullDC.isNull());
    ASSERT_TRUE(source.RenderAtSize(32, 32));
    ExpectStripes(source.fullDC, 0);
}

TEST(SourceImage, BlankWhitensThePictureSizeAndTheThumbnail)
{
    QTemporaryDir dir;
    SourceImage source;
    ASSERT_EQ(source.LoadPicture(Save(dir, QStringLiteral("stripes.png"), Stripes(), "PNG"), 30, 100, 100),
              LoadResult::Loaded);
    ASSERT_TRUE(source.RenderAtSize(64, 32));
    source.Blank();
    EXPECT_EQ(source.fullDC, Surface(64, 32, kWhite));
    EXPECT_EQ(source.previewDC, Surface(100, 50, kWhite));

    // After a render at another size only the picture's own size is whitened.
    ASSERT_TRUE(source.RenderAtSize(128, 40));
    source.Blank();
    EXPECT_EQ(source.fullDC.pixel(63, 31), kWhite);
    EXPECT_EQ(source.fullDC.pixel(120, 20), kYellow);
    EXPECT_EQ(source.fullDC.pixel(20, 36), kRed);
}

TEST(SourceImage, PhotosAboveQtsDefaultLimitOpenAtTheirOwnSize)
{
    // 40 megapixels, 160 MB decoded: above the 128 MB Qt's readers allow unless told. Four
    // quadrants, so the pixels show the picture arrived whole and the right way round.
    const int w = 8000;
    const int h = 5000;
    QImage photo(w, h, QImage::Format_RGB32);
    {
        QPainter painter(&photo);
        painter.fillRect(0, 0, w / 2, h / 2, QColor::fromRgb(kRed));
        painter.fillRect(w / 2, 0, w - w / 2, h / 2, QColor::fromRgb(kGreen));
        painter.fillRect(0, h / 2, w / 2, h - h / 2, QColor::fromRgb(kBlue));
        painter.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, QColor::fromRgb(kYellow));
    }
    QTemporaryDir dir;
    for (const char* format : {"JPEG", "PNG"}) {
        SCOPED_TRACE(format);
        SourceImage source;
        ASSERT_EQ(source.LoadPicture(Write(dir, QStringLiteral("photo"), Encoded(photo, format)), 30, 100, 100),
                  LoadResult::Loaded);
        EXPECT_EQ(source.pixelWidth, w);
        EXPECT_EQ(source.pixelHeight, h);
        EXPECT_EQ(source.previewWidth, 100);
        EXPECT_EQ(source.previewHeight, 62);  // 62.5, an exact half, goes down
        // At its own size (every pixel decoded) and at a puzzle's size (decoded reduced).
        for (const QSize size : {QSize(w, h), QSize(1600, 1200)}) {
            ASSERT_TRUE(source.RenderAtSize(size.width(), size.height())) << size.width();
            const Surface& full = source.fullDC;
            ASSERT_EQ(full.width(), size.width());
            ASSERT_EQ(full.height(), size.height());
            const int x1 = full.width() / 4, x2 = 3 * full.width() / 4, y1 = full.height() / 4, y2 = 3 * full.height() / 4;
            EXPECT_TRUE(Near(full.pixel(x1, y1), kRed, 8)) << std::hex << full.pixel(x1, y1);
            EXPECT_TRUE(Near(full.pixel(x2, y1), kGreen, 8)) << std::hex << full.pixel(x2, y1);
            EXPECT_TRUE(Near(full.pixel(x1, y2), kBlue, 8)) << std::hex << full.pixel(x1, y2);
            EXPECT_TRUE(Near(full.pixel(x2, y2), kYellow, 8)) << std::hex << full.pixel(x2, y2);
        }
        EXPECT_TRUE(Near(source.previewDC.pixel(25, 17), kRed, 8));
        EXPECT_TRUE(Near(source.previewDC.pixel(75, 51), kYellow, 8));
    }
}

// Whether two surfaces hold the same pixels.
bool SamePixels(const Surface& a, const Surface& b)
{
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

TEST(SourceImage, TheComingPuzzlesSizeDecodesThePictureOnceWithTheSamePixels)
{
    // Every pixel differs from its neighbours, so a render from another decode shows.
    QImage photo(800, 600, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb((x * 5) & 0xFF, (y * 3) & 0xFF, ((x ^ y) * 7) & 0xFF));
    QTemporaryDir dir;
    struct Case {
        const char* format;
        QSize puzzle;
        int decodesUntold;  // the thumbnail's decode, then the puzzle's where that one is too small
    };
    const Case cases[] = {
        {"JPEG", {640, 480}, 2},
        {"JPEG", {800, 600}, 2},
        {"JPEG", {50, 40}, 1},   // smaller than the thumbnail: its decode serves the puzzle
        {"JPEG", {100, 600}, 2}, // narrower than the thumbnail, higher than it
        {"PNG", {640, 480}, 1},  // decoded whole in any case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.puzzle.width()) + "x" +
                     std::to_string(c.puzzle.height()));
        const QString path = Write(dir, QStringLiteral("photo"), Encoded(photo, c.format));
        SourceImage untold;
        ASSERT_EQ(untold.LoadPicture(path, 30, 100, 100), LoadResult::Loaded);
        ASSERT_TRUE(untold.RenderAtSize(c.puzzle.width(), c.puzzle.height()));
        EXPECT_EQ(untold.decodeCount(), c.decodesUntold);
        SourceImage told;
        ASSERT_EQ(told.LoadPicture(path, 30, 100, 100, c.puzzle), LoadResult::Loaded);
        ASSERT_TRUE(told.RenderAtSize(c.puzzle.width(), c.puzzle.height()));
        EXPECT_EQ(told.decodeCount(), 1);
        EXPECT_TRUE(SamePixels(told.fullDC, untold.fullDC));
        EXPECT_TRUE(SamePixels(told.previewDC, untold.previewDC));
        // Made again at the same size, nothing is decoded again.
        ASSERT_TRUE(told.RenderAtSize(c.puzzle.width(), c.puzzle.height()));
        EXPECT_EQ(told.decodeCount(), 1);
    }
}

TEST(SourceImage, APictureTheMachineCannotHoldIsRefusedAsTooLarge)
{
    // A billion by a million pixels: four petabytes, more than any address space holds, told
    // by a header alone. The file is refused before a byte of it is decoded.
    QTemporaryDir dir;
    SourceImage source;
    ASSERT_EQ(source.LoadPicture(Save(dir, QStringLiteral("stripes.png"), Stripes(), "PNG"), 30, 100, 100),
              LoadResult::Loaded);
    ASSERT_TRUE(source.RenderAtSize(64, 32));
    const Surface fullBefore = source.fullDC;
    const Surface previewBefore = source.previewDC;
    EXPECT_EQ(source.LoadPicture(Write(dir, QStringLiteral("vast.tif"), TiffHeaderOnly(1000000000u, 1000000u)), 30,
                                 100, 100),
              LoadResult::TooLarge);
    EXPECT_FALSE(source.HasPicture());
    EXPECT_EQ(source.pixelWidth, 64);
    EXPECT_EQ(source.pixelHeight, 32);
    EXPECT_EQ(source.fullDC, fullBefore);
    EXPECT_EQ(source.previewDC, previewBefore);
    // A header of an ordinary size with no pixels behind it is no picture, not a lack of memory.
    EXPECT_EQ(source.LoadPicture(Write(dir, QStringLiteral("empty.tif"), TiffHeaderOnly(64, 32)), 30, 100, 100),
              LoadResult::CannotDecode);
}

// A 400 x 200 JPEG, its left half red and its right half blue, tagged with each orientation:
// the picture is shown turned as the tag says, measured so, and decoded so at every size.
TEST(SourceImage, PicturesAreShownAsTheirOrientationTagSays)
{
    struct Case {
        int orientation;
        QSize shown;
        Pixel first, second;  // the colours of the shown picture's first and second halves
    };
    const Case cases[] = {
        {1, {400, 200}, kRed, kBlue},   // left, right
        {3, {400, 200}, kBlue, kRed},   // half a turn
        {6, {200, 400}, kRed, kBlue},   // a quarter turn clockwise: top, bottom
        {8, {200, 400}, kBlue, kRed},   // a quarter turn anticlockwise
    };
    QImage stored(400, 200, QImage::Format_RGB32);
    stored.fill(QColor::fromRgb(kBlue));
    {
        QPainter painter(&stored);
        painter.fillRect(0, 0, 200, 200, QColor::fromRgb(kRed));
    }
    const QByteArray jpeg = Encoded(stored, "JPEG");
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation);
        const bool upright = c.shown.height() > c.shown.width();
        // The colour at the middle of the first and second half of a surface.
        auto expectHalves = [&](const Surface& s) {
            ASSERT_FALSE(s.isNull());
            const QPoint first = upright ? QPoint(s.width() / 2, s.height() / 4) : QPoint(s.width() / 4, s.height() / 2);
            const QPoint second = upright ? QPoint(s.width() / 2, 3 * s.height() / 4)
                                          : QPoint(3 * s.width() / 4, s.height() / 2);
            EXPECT_TRUE(Near(s.pixel(first.x(), first.y()), c.first, 24)) << std::hex << s.pixel(first.x(), first.y());
            EXPECT_TRUE(Near(s.pixel(second.x(), second.y()), c.second, 24))
                << std::hex << s.pixel(second.x(), second.y());
        };
        const QByteArray tagged = WithOrientation(jpeg, c.orientation);

        // Decoded reduced, the reader is asked in the file's own orientation, and the copy
        // comes out at the size asked, as shown.
        QBuffer buffer;
        buffer.setData(tagged);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        EXPECT_EQ(ReadPictureInfo(buffer).size, c.shown);
        ASSERT_TRUE(buffer.seek(0));
        const QSize half = c.shown / 2;
        EXPECT_EQ(DecodePicture(buffer, half, c.shown).size(), half);
        // Never more than the picture's own pixels, however large the puzzle.
        ASSERT_TRUE(buffer.seek(0));
        EXPECT_EQ(DecodePicture(buffer, c.shown * 2, c.shown).size(), c.shown);

        SourceImage source;
        ASSERT_EQ(source.LoadPicture(Write(dir, QStringLiteral("tagged.jpg"), tagged), 30, 100, 100),
                  LoadResult::Loaded);
        EXPECT_EQ(source.pixelWidth, c.shown.width());
        EXPECT_EQ(source.pixelHeight, c.shown.height());
        EXPECT_EQ(source.aspect, static_cast<float>(c.shown.width()) / static_cast<float>(c.shown.height()));
        EXPECT_EQ(QSize(source.previewWidth, source.previewHeight), upright ? QSize(50, 100) : QSize(100, 50));
        expectHalves(source.previewDC);
        for (const QSize size : {half, c.shown, c.shown * 2}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
            ASSERT_TRUE(source.RenderAtSize(size.width(), size.height()));
            EXPECT_EQ(source.fullDC.width(), size.width());
            EXPECT_EQ(source.fullDC.height(), size.height());
            expectHalves(source.fullDC);
        }
    }
}

TEST(RenderImage, SurfaceImageSharesThePixels)
{
    Surface surface(3, 2, kBlue);
    surface.setPixel(1, 1, kRed);
    const QImage image = SurfaceImage(surface);
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(image.constBits(), reinterpret_cast<const uchar*>(surface.scanline(0)));
    EXPECT_EQ(image.pixel(1, 1), kRed);
    EXPECT_EQ(image.pixel(2, 0), kBlue);
    EXPECT_TRUE(SurfaceImage(Surface()).isNull());
}

TEST(RenderImage, TransparencyComesOutOverWhiteAtAnySize)
{
    // Left half clear, right half half-transparent red over a clear blue, bottom half blue.
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.fillRect(4, 0, 4, 4, QColor(255, 0, 0, 128));
        painter.fillRect(0, 4, 8, 4, QColor(0, 0, 255));
    }
    // Small sizes are scaled whole; large ones go band by band: both must agree.
    for (const QSize size : {QSize(8, 8), QSize(64, 40), QSize(2400, 2400)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        Surface target;
        ASSERT_TRUE(RenderImage(target, picture, size.width(), size.height()));
        ASSERT_EQ(target.width(), size.width());
        ASSERT_EQ(target.height(), size.height());
        const int w = size.width();
        const int h = size.height();
        EXPECT_EQ(target.pixel(w / 8, h / 8), kWhite);
        EXPECT_TRUE(Near(target.pixel(7 * w / 8, h / 8), 0xFFFF7F7Fu, 2)) << std::hex << target.pixel(7 * w / 8, h / 8);
        EXPECT_EQ(target.pixel(w / 2, 7 * h / 8), kBlue);
        EXPECT_TRUE(AllOpaque(target));
    }
}

TEST(RenderImage, LargeStretchHasNoSeamsBetweenRows)
{
    // A gradient down the picture must grow steadily down the surface, with no step or
    // repeat where one band of rows meets the next.
    QImage picture(2, 256, QImage::Format_RGB32);
    for (int y = 0; y < 256; ++y) {
        picture.setPixel(0, y, qRgb(y, y, y));
        picture.setPixel(1, y, qRgb(y, y, y));
    }
    Surface target;
    ASSERT_TRUE(RenderImage(target, picture, 2000, 3000));
    int previous = -1;
    for (int y = 0; y < target.height(); ++y) {
        const int value = static_cast<int>(target.pixel(1000, y) & 0xFF);
        ASSERT_GE(value, previous) << "row " << y;
        ASSERT_LE(value - previous, previous < 0 ? 255 : 2) << "row " << y;
        ASSERT_EQ(target.pixel(0, y), target.pixel(1999, y)) << "row " << y;
        previous = value;
    }
    EXPECT_LE(target.pixel(1000, 0) & 0xFF, 1u);
    EXPECT_GE(target.pixel(1000, 2999) & 0xFF, 254u);
}

TEST(RenderImage, RefusesASizeTheMachineCannotHold)
{
    Surface target(4, 4);
    EXPECT_FALSE(RenderImage(target, Stripes(), 1 << 30, 1 << 30));
    EXPECT_TRUE(target.isNull());
    EXPECT_FALSE(RenderImage(target, Stripes(), -1, 10));
    // A zero size is an empty surface, not a failure.
    EXPECT_TRUE(RenderImage(target, Stripes(), 0, 10));
    EXPECT_TRUE(target.isNull());
}

}  // namespace
