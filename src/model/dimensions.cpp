#include "model/dimensions.h"

#include "model/source_image.h"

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
    bool failed = !StoreValue(mode, input.first, size ? settings.width : settings.columns);
    failed = !StoreValue(mode, input.second, size ? settings.height : settings.rows) || failed;

    if (size) {
        settings.adjustToImage = input.adjustToImage;
        if (settings.adjustToImage) {
            settings.width = context.pictureWidth;
            settings.height = context.pictureHeight;
        }
        settings.adjustToScreen = input.adjustToScreen;
        if (settings.adjustToScreen) {
            settings.width = context.frameViewWidth;
            settings.height = context.frameViewHeight;
        }
        settings.keepRatio = input.keepRatio;
    }
    if (failed) return DimensionsOutcome::TooLong;

    if (settings.keepRatio || settings.adjustToScreen) FitToAspect(settings.width, settings.height, context.aspect);
    return DimensionsOutcome::Accepted;
}
