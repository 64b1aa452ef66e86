#pragma once

#include "platform/surface.h"

#include <QImage>
#include <QString>

// Shrinks one of width and height so that width / height has the given ratio: the largest
// such size inside width x height. Nothing changes when the ratio already holds exactly, or
// when the ratio is not a positive finite number. Single precision throughout, as the sizes
// are stored: 1000 x 1000 at 1.3333334 gives 1000 x 750, 1000 x 500 gives 667 x 500.
void FitToAspect(int& width, int& height, float aspect);

// Nearest integer with exact halves going down for positive numbers (2.5 gives 2, 2.50001
// gives 3). Values beyond the int range are clamped; NaN gives 0.
[[nodiscard]] int RoundHalfDown(float f);

// What became of a picture file.
enum class LoadResult {
    Loaded,        // a picture is held, measured and rendered
    CannotOpen,    // the file could not be read: the picture held before was measured and rendered again
    CannotDecode,  // no picture could be made of the file: none is held, the surfaces keep their contents
};

// The picture the puzzle is cut from. It decodes a picture file, measures it, and keeps two
// rendered copies: `fullDC`, the picture at its own size after a load and at the puzzle's size
// after RenderAtSize (every piece copies its pixels from here), and `previewDC`, the thumbnail
// at the board's top-left. The Puzzle borrows both surfaces; they keep their addresses for the
// object's life, and their contents until the next load or render.
//
// The pixel size and aspect describe the picture itself, whatever size fullDC was last
// rendered at.
class SourceImage {
public:
    QImage picture;  // the decoded picture; null when none is held
    Surface fullDC;
    Surface previewDC;
    int pixelWidth = 0;
    int pixelHeight = 0;
    int previewX = 0;
    int previewY = 0;
    int previewWidth = 0;  // the thumbnail's size once a picture is rendered, at most the box
    int previewHeight = 0;
    float aspect = 1.0f;   // pixelWidth / pixelHeight
    bool measure = false;  // a load takes the pixel size and aspect from the new picture

    // Opens a picture: the thumbnail goes at (0, boardTop) within a box of the given size, and
    // the picture is measured. The caller then shows the thumbnail on the board and records
    // the path, whatever the result.
    LoadResult LoadPicture(const QString& path, int boardTop, int previewMaxWidth, int previewMaxHeight);

    // Decodes the file (by its contents, whatever its name), measures it when `measure` is set,
    // and renders it into fullDC at its pixel size and into previewDC fitted to the thumbnail
    // box. A decoded picture too large for the machine to render at its own size is released
    // and reported as CannotDecode; its surfaces are then empty.
    LoadResult LoadFromFile(const QString& path);

    // Renders the picture stretched to width x height into fullDC, and its thumbnail into
    // previewDC. Without a picture nothing happens (true); false, with fullDC empty, when a
    // surface cannot be made.
    bool RenderAtSize(int width, int height);

    // Paints fullDC over the picture's pixel size and previewDC over the thumbnail white.
    void Blank();

private:
    bool Render();
};
