#include "platform/scale_picture.h"

#include <QColor>
#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// A one-row or one-column grey picture with the given values along it.
QImage GreyRun(const std::vector<int>& values, bool across)
{
    const int n = static_cast<int>(values.size());
    QImage picture(across ? n : 1, across ? 1 : n, QImage::Format_RGB32);
    for (int i = 0; i < n; ++i) {
        const QRgb grey = qRgb(values[i], values[i], values[i]);
        picture.setPixel(across ? i : 0, across ? 0 : i, grey);
    }
    return picture;
}

// n values, the first half `low` and the rest `high`.
std::vector<int> Halves(int n, int low, int high)
{
    std::vector<int> values(static_cast<std::size_t>(n), high);
    std::fill_n(values.begin(), n / 2, low);
    return values;
}

std::vector<int> Greys(const Surface& surface, bool across)
{
    std::vector<int> greys;
    const int n = across ? surface.width() : surface.height();
    for (int i = 0; i < n; ++i) greys.push_back(static_cast<int>(surface.pixel(across ? i : 0, across ? 0 : i) & 0xFF));
    return greys;
}

TEST(ScalePicture, EachAxisAveragesWhenShrinkingAndBlendsCentresWhenGrowing)
{
    struct Case {
        const char* name;
        std::vector<int> picture;
        int size;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"same size is a copy", {0, 17, 255, 90}, 4, {0, 17, 255, 90}},
        {"halved: pairs averaged", {0, 255, 100, 50, 7, 9}, 3, {128, 75, 8}},
        // Three to two: each target pixel covers one and a half source pixels.
        {"three to two", {0, 255, 90}, 2, {85, 145}},
        {"all to one is the mean", {10, 20, 30, 40, 50}, 1, {30}},
        // Each of 600 pixels weighs 1/600: rounding must not favour any one of them.
        {"six hundred to one is still the mean", Halves(600, 0, 255), 1, {128}},
        {"six hundred to two", Halves(600, 0, 255), 2, {0, 255}},
        // Centres at -1/4, 1/4, 3/4, 5/4 of the two source pixels; the edges hold.
        {"doubled", {0, 255}, 4, {0, 64, 191, 255}},
        {"one pixel grown", {77}, 5, {77, 77, 77, 77, 77}},
    };
    for (const Case& c : cases) {
        for (const bool across : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.name << (across ? " across" : " down"));
            Surface target(across ? c.size : 1, across ? 1 : c.size, kBlack);
            ASSERT_TRUE(ScalePicture(target, GreyRun(c.picture, across)));
            EXPECT_EQ(Greys(target, across), c.expected);
        }
    }
}

TEST(ScalePicture, ShrinkingBlocksOfColourKeepsEachColourExactly)
{
    // 3 x 2 blocks of 4 x 3 pixels: scaled to 3 x 2, each pixel is its block's colour; any
    // weight that leaked across a block edge or lost a fraction would show.
    const QRgb colours[2][3] = {{0xFF102030, 0xFFFF0000, 0xFF00FF00}, {0xFF0000FF, 0xFFFFFFFF, 0xFF808080}};
    QImage picture(12, 6, QImage::Format_RGB32);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 12; ++x) picture.setPixel(x, y, colours[y / 3][x / 4]);
    Surface target(3, 2);
    ASSERT_TRUE(ScalePicture(target, picture));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(target.pixel(x, y), colours[y][x]) << x << "," << y;
}

TEST(ScalePicture, EveryPixelFormatGivesTheSameResult)
{
    std::mt19937 random(13);
    QImage reference(37, 23, QImage::Format_RGB32);
    for (int y = 0; y < reference.height(); ++y)
        for (int x = 0; x < reference.width(); ++x) reference.setPixel(x, y, 0xFF000000u | (random() & 0xFFFFFFu));
    // Greys and a palette hold fewer colours: the reference is made of what they can hold.
    const struct {
        QImage::Format format;
        Qt::ImageConversionFlags flags;
    } formats[] = {
        {QImage::Format_ARGB32, Qt::AutoColor},
        {QImage::Format_ARGB32_Premultiplied, Qt::AutoColor},
        {QImage::Format_RGB888, Qt::AutoColor},
        {QImage::Format_RGBA64, Qt::AutoColor},
        {QImage::Format_Grayscale8, Qt::AutoColor},
        {QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither},
    };
    for (const auto& f : formats) {
        SCOPED_TRACE(testing::Message() << "format " << f.format);
        const QImage converted = reference.convertToFormat(f.format, f.flags);
        const QImage same = converted.convertToFormat(QImage::Format_RGB32);
        for (const QSize size : {QSize(37, 23), QSize(11, 7), QSize(80, 50)}) {
            Surface expected(size.width(), size.height());
            Surface scaled(size.width(), size.height());
            ASSERT_TRUE(ScalePicture(expected, same));
            ASSERT_TRUE(ScalePicture(scaled, converted));
            EXPECT_EQ(scaled, expected) << size.width() << "x" << size.height();
        }
    }
}

TEST(ScalePicture, TransparencyLiesOverWhite)
{
    QImage picture(4, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(0, 255, 0, 0));
    picture.setPixel(1, 0, qRgba(255, 0, 0, 255));
    picture.setPixel(2, 0, qRgba(0, 0, 200, 128));
    picture.setPixel(3, 0, qRgba(0, 0, 0, 0));
    Surface same(4, 1, kBlack);
    ASSERT_TRUE(ScalePicture(same, picture));
    EXPECT_EQ(same.pixel(0, 0), kWhite);
    EXPECT_EQ(same.pixel(1, 0), 0xFFFF0000u);
    EXPECT_EQ(same.pixel(2, 0), 0xFF7F7FE3u);
    // Halved: a clear pixel beside red makes it pink, never tinted by the clear pixel's green.
    Surface halved(2, 1, kBlack);
    ASSERT_TRUE(ScalePicture(halved, picture));
    EXPECT_EQ(halved.pixel(0, 0), 0xFFFF7F7Fu);
    EXPECT_EQ(halved.pixel(1, 0), 0xFFBFBFF1u);
}

// Threads of this process, as the kernel counts them.
int ThreadCount()
{
    return static_cast<int>(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

TEST(ScalePicture, ScalesOnTheCallingThreadAlone)
{
    // A thread that cannot start (memory short) must not leave the scaling waiting for it.
    QImage picture(3000, 2000, QImage::Format_RGB32);
    picture.fill(0xFF336699u);
    const int threads = ThreadCount();
    for (const QSize size : {QSize(1500, 1000), QSize(4000, 3000)}) {
        Surface target(size.width(), size.height());
        ASSERT_TRUE(ScalePicture(target, picture));
        EXPECT_EQ(target.pixel(size.width() - 1, size.height() - 1), 0xFF336699u);
    }
    EXPECT_EQ(ThreadCount(), threads);
}

TEST(ScalePicture, NullPictureOrTargetChangesNothing)
{
    Surface target(2, 2, kBlack);
    EXPECT_TRUE(ScalePicture(target, QImage()));
    EXPECT_EQ(target, Surface(2, 2, kBlack));
    Surface empty;
    EXPECT_TRUE(ScalePicture(empty, GreyRun({1, 2}, true)));
    EXPECT_TRUE(empty.isNull());
}

}  // namespace
