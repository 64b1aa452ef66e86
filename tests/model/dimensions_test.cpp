/*
 * Checks how the dimensions dialog's texts and tick boxes become a picture size and piece counts
 * in the settings. A table of cases drives ApplyDimensions: each row turns its starting Sizes into
 * PuzzleSettings, applies one input against a fixed picture and screen, and reads the result back
 * as Sizes. Outcome and settings are both compared, because input refused for its length can still
 * be stored in part. Two smaller tests cover a missing picture ratio and the length limit of each
 * mode.
 */
#include "model/dimensions.h"

#include <QString>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// An 800 x 600 picture and a frame viewport of 1536 x 864 (0.8 of a 1920 x 1080 screen).
constexpr DimensionsContext kContext{
    .pictureWidth = 800, .pictureHeight = 600, .aspect = 800.0f / 600.0f, .frameViewWidth = 1536, .frameViewHeight = 864};

// The settings the dialog writes, to compare in one go.
struct Sizes {
    int width, height, columns, rows;
    bool adjustToImage, keepRatio, adjustToScreen;

    friend bool operator==(const Sizes&, const Sizes&) = default;
    // GoogleTest prints both sides through this when a comparison fails; the flags come out as 0
    // or 1.
    friend std::ostream& operator<<(std::ostream& out, const Sizes& s)
    {
        return out << s.width << "x" << s.height << " pixels, " << s.columns << "x" << s.rows << " pieces, image "
                   << s.adjustToImage << " ratio " << s.keepRatio << " screen " << s.adjustToScreen;
    }
};

Sizes SizesOf(const PuzzleSettings& s)
{
    return {s.width, s.height, s.columns, s.rows, s.adjustToImage, s.keepRatio, s.adjustToScreen};
}

PuzzleSettings SettingsOf(const Sizes& s)
{
    PuzzleSettings settings;
    settings.width = s.width;
    settings.height = s.height;
    settings.columns = s.columns;
    settings.rows = s.rows;
    settings.adjustToImage = s.adjustToImage;
    settings.keepRatio = s.keepRatio;
    settings.adjustToScreen = s.adjustToScreen;
    return settings;
}

// 321 x 123 is neither the picture's nor the screen's size in kContext, so a kept size can be told
// from a newly set one.
constexpr Sizes kBefore{321, 123, 7, 5, false, false, false};
// Off the picture's 4 to 3 ratio: fitting makes the height 1000 / (4 / 3) = 750, so a height still
// at 1000 shows that no fitting ran.
constexpr Sizes kBeforeKeepingRatio{1000, 1000, 7, 5, false, true, false};

struct Case {
    const char* name;
    DimensionsMode mode;
    // Width or columns, then height or rows, then the boxes for picture size, kept ratio and
    // screen size; a box left out counts as unticked.
    DimensionsInput input;
    Sizes before;
    DimensionsOutcome outcome;
    // Written out for refusals too: TooSmall leaves the settings as they were, while TooLong still
    // stores the text that was short enough.
    Sizes after;
};

constexpr auto Size = DimensionsMode::Size;
constexpr auto Pieces = DimensionsMode::Pieces;
constexpr auto Accepted = DimensionsOutcome::Accepted;
constexpr auto TooLong = DimensionsOutcome::TooLong;
constexpr auto TooSmall = DimensionsOutcome::TooSmall;

TEST(Dimensions, OkStoresTheInputByTheDialogsRules)
{
    // A text counts by its leading digits: "34x5" gives 34, an empty one 0. Fitting shrinks one
    // side: 1000 x 500 becomes 500 * 4 / 3 = 666.7, rounded to 667 wide, and the 1536 x 864 screen
    // gives 1152 x 864. A text that is too long stops the fitting, yet the boxes still apply, so a
    // ticked screen box sets 1536 x 864. Piece counts may equal the pixels (321 across 321) but
    // not exceed them.
    const Case cases[] = {
        {"four digits each", Size, {"9999", "9999"}, kBefore, Accepted, {9999, 9999, 7, 5, false, false, false}},
        {"empty gives 0: no pixel, refused", Size, {"", ""}, kBefore, TooSmall, kBefore},
        {"a pixel is enough here: the pieces come next", Size, {"1", "3"}, kBefore, Accepted,
         {1, 3, 7, 5, false, false, false}},
        {"leading digits count", Size, {"0012", "34x5"}, kBefore, Accepted, {12, 34, 7, 5, false, false, false}},
        {"ratio cuts the height", Size, {"1000", "1000", false, true}, kBefore, Accepted,
         {1000, 750, 7, 5, false, true, false}},
        {"ratio cuts the width", Size, {"1000", "500", false, true}, kBefore, Accepted,
         {667, 500, 7, 5, false, true, false}},
        {"picture size, not fitted", Size, {"10", "10", true}, kBefore, Accepted, {800, 600, 7, 5, true, false, false}},
        {"screen size, fitted", Size, {"10", "10", false, false, true}, kBefore, Accepted,
         {1152, 864, 7, 5, false, false, true}},
        {"screen wins over picture", Size, {"10", "10", true, false, true}, kBefore, Accepted,
         {1152, 864, 7, 5, true, false, true}},
        {"unticked boxes clear the flags", Size, {"10", "20"}, {321, 123, 7, 5, true, true, true}, Accepted,
         {10, 20, 7, 5, false, false, false}},
        {"zero size with ratio", Size, {"0", "0", false, true}, kBefore, TooSmall, kBefore},
        {"five digits first: second still stored", Size, {"10000", "20"}, kBefore, TooLong,
         {321, 20, 7, 5, false, false, false}},
        {"five digits second: first still stored", Size, {"20", "10000"}, kBefore, TooLong,
         {20, 123, 7, 5, false, false, false}},
        {"both too long", Size, {"12345", "67890"}, kBefore, TooLong, {321, 123, 7, 5, false, false, false}},
        {"boxes apply, fitting waits", Size, {"123456", "5", false, true, true}, kBefore, TooLong,
         {1536, 864, 7, 5, false, true, true}},
        {"three digits each", Pieces, {"999", "999"}, {999, 999, 7, 5, false, false, false}, Accepted,
         {999, 999, 999, 999, false, false, false}},
        {"a pixel a piece across and down", Pieces, {"321", "123"}, kBefore, Accepted,
         {321, 123, 321, 123, false, false, false}},
        {"more pieces across than pixels", Pieces, {"322", "5"}, kBefore, TooSmall, kBefore},
        {"more pieces down than pixels", Pieces, {"8", "124"}, kBefore, TooSmall, kBefore},
        {"zero pieces", Pieces, {"0", ""}, kBefore, Accepted, {321, 123, 0, 0, false, false, false}},
        {"four digits first", Pieces, {"1000", "3"}, kBefore, TooLong, {321, 123, 7, 3, false, false, false}},
        {"four digits second", Pieces, {"4", "1000"}, kBefore, TooLong, {321, 123, 4, 5, false, false, false}},
        {"boxes are not read", Pieces, {"8", "6", true, true, true}, kBefore, Accepted,
         {321, 123, 8, 6, false, false, false}},
        {"kept ratio fits the size again", Pieces, {"8", "6"}, kBeforeKeepingRatio, Accepted,
         {1000, 750, 8, 6, false, true, false}},
        {"screen flag fits the size again", Pieces, {"8", "6"}, {1536, 864, 7, 5, false, false, true}, Accepted,
         {1152, 864, 8, 6, false, false, true}},
        {"already at the ratio", Pieces, {"8", "6"}, {800, 600, 7, 5, false, true, false}, Accepted,
         {800, 600, 8, 6, false, true, false}},
        {"too long: no fitting", Pieces, {"8000", "6"}, kBeforeKeepingRatio, TooLong,
         {1000, 1000, 7, 6, false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PuzzleSettings settings = SettingsOf(c.before);
        // Path and style are no dimensions, so ApplyDimensions must leave both alone whatever the
        // outcome.
        settings.currentPicturePath = "/pictures/lake.jpg";
        settings.style = PieceStyle::Jigsaw;
        EXPECT_EQ(ApplyDimensions(c.mode, c.input, kContext, settings), c.outcome);
        EXPECT_EQ(SizesOf(settings), c.after);
        EXPECT_EQ(settings.currentPicturePath, "/pictures/lake.jpg");
        EXPECT_EQ(settings.style, PieceStyle::Jigsaw);
    }
}

TEST(Dimensions, WithoutAPictureRatioNothingIsFitted)
{
    // No picture measured: an aspect of 0 must neither divide by zero nor change the size.
    DimensionsContext context = kContext;
    // The ratio box is ticked in the input below, so fitting is asked for and has to be skipped
    // because of this value.
    context.aspect = 0.0f;
    PuzzleSettings settings;
    EXPECT_EQ(ApplyDimensions(Size, {"640", "480", false, true}, context, settings), Accepted);
    EXPECT_EQ(settings.width, 640);
    EXPECT_EQ(settings.height, 480);
}

TEST(Dimensions, LengthLimitsDependOnTheMode)
{
    struct LengthCase {
        DimensionsMode mode;
        const char* text;
        bool tooLong;
    };
    // Characters count, not the value: "00001" is one over the four allowed for a size, and "0001"
    // one over the three allowed for pieces.
    const LengthCase cases[] = {{Size, "", false},      {Size, "9999", false},  {Size, "10000", true},
                                {Size, "00001", true},  {Pieces, "999", false}, {Pieces, "0001", true}};
    for (const LengthCase& c : cases)
        EXPECT_EQ(IsTooLong(c.mode, QString::fromLatin1(c.text)), c.tooLong) << c.text;
}

}  // namespace
