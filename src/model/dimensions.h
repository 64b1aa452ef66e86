#pragma once

#include "model/puzzle_settings.h"

#include <QString>

#include <utility>

// The rules behind OK in the puzzle-size dialog, apart from its widgets.

enum class DimensionsMode { Size = 1, Pieces = 2 };

// What the dialog's controls hold when OK is pressed. The check boxes count in size mode only.
struct DimensionsInput {
    QString first;   // width in pixels, or pieces across
    QString second;  // height in pixels, or pieces down
    bool adjustToImage = false;
    bool keepRatio = false;
    bool adjustToScreen = false;
};

// What the rules read besides the input: the picture's own size and ratio, and the frame's
// viewport on the board.
struct DimensionsContext {
    int pictureWidth = 0;
    int pictureHeight = 0;
    float aspect = 1.0f;
    int frameViewWidth = 0;
    int frameViewHeight = 0;
};

enum class DimensionsOutcome {
    Accepted,  // the dialog closes
    TooLong,   // an edit held too many digits: the dialog stays open
    TooSmall,  // less than a pixel for each piece: the dialog stays open, nothing is stored
};

// Whether the text is longer than the mode accepts: 4 digits in size mode, 3 in pieces mode.
[[nodiscard]] bool IsTooLong(DimensionsMode mode, const QString& text);

// The number at the start of the text: its leading decimal digits; 0 when there are none.
[[nodiscard]] int LeadingNumber(const QString& text);

// Stores the input into the settings as OK does. Each edit that is not too long is stored
// even when the other is; in size mode the check boxes then apply in order (picture size,
// then screen size, which wins), whatever the edits held. Only accepted input is fitted to the
// picture's ratio, when the settings keep the ratio or follow the screen (in either mode).
// Input that would leave a piece less than a pixel is refused and stores nothing: in size mode
// a size below 1 x 1, in pieces mode more pieces across or down than there are pixels.
DimensionsOutcome ApplyDimensions(DimensionsMode mode, const DimensionsInput& input, const DimensionsContext& context,
                                  PuzzleSettings& settings);

// Whether every piece of the settings' grid gets at least a pixel each way.
[[nodiscard]] bool LeavesAPixelPerPiece(const PuzzleSettings& settings);

// The size the size dialog shows before the player has chosen one: the picture's own, shrunk
// to the frame's view at its ratio when larger.
[[nodiscard]] std::pair<int, int> StartingSize(const DimensionsContext& context);
