#include "model/dimensions.h"

#include "model/source_image.h"

#include <algorithm>

namespace {

// The longest text each mode takes, counted with its terminating zero as the edit's buffer was.
int MaxLength(DimensionsMode mode) { return mode == DimensionsMode::Size ? 5 : 4; }

// Stores the text into `value` unless it is too long; answers whether it was stored.
bool StoreValue(DimensionsMode mode, const QString& text, int& value)
{
    if (IsTooLong(mode, text)) return false;
    value = LeadingNumber(text);
    return true;
}

}  // namespace

bool IsTooLong(DimensionsMode mode, const QString& text) { return text.size() + 1 > MaxLength(mode); }

int LeadingNumber(const QString& text)
{
    // Callers pass at most four digits; the bound keeps longer text from overflowing.
    int value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9' || value > 99'999'999) break;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

DimensionsOutcome ApplyDimensions(DimensionsMode mode, const DimensionsInput& input, const DimensionsContext& context,
                                  PuzzleSettings& settings)
{
    const bool size = mode == DimensionsMode::Size;
    PuzzleSettings next = settings;
    bool failed = !StoreValue(mode, input.first, size ? next.width : next.columns);
    failed = !StoreValue(mode, input.second, size ? next.height : next.rows) || failed;

    if (size) {
        next.adjustToImage = input.adjustToImage;
        if (next.adjustToImage) {
            next.width = context.pictureWidth;
            next.height = context.pictureHeight;
        }
        next.adjustToScreen = input.adjustToScreen;
        if (next.adjustToScreen) {
            next.width = context.frameViewWidth;
            next.height = context.frameViewHeight;
        }
        next.keepRatio = input.keepRatio;
    }
    if (failed) {
        settings = next;
        return DimensionsOutcome::TooLong;
    }

    if (next.keepRatio || next.adjustToScreen) FitToAspect(next.width, next.height, context.aspect);
    // The size is asked before the pieces, so it is held to a pixel at least; the pieces then to
    // no more than the pixels.
    const bool tooSmall = size ? next.width < 1 || next.height < 1 : !LeavesAPixelPerPiece(next);
    if (tooSmall) return DimensionsOutcome::TooSmall;
    settings = next;
    return DimensionsOutcome::Accepted;
}

bool LeavesAPixelPerPiece(const PuzzleSettings& settings)
{
    return settings.columns <= settings.width && settings.rows <= settings.height;
}

std::pair<int, int> StartingSize(const DimensionsContext& context)
{
    if (context.pictureWidth <= context.frameViewWidth && context.pictureHeight <= context.frameViewHeight)
        return {context.pictureWidth, context.pictureHeight};
    // The largest size at the picture's ratio inside the view, as keeping the ratio fits one.
    int width = context.frameViewWidth;
    int height = context.frameViewHeight;
    FitToAspect(width, height, context.aspect);
    return {std::max(1, width), std::max(1, height)};
}
