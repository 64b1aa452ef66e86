#pragma once

#include "platform/surface.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class QFile;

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
    Loaded,        // a picture is held, measured and its thumbnail rendered
    CannotOpen,    // the file could not be read: the picture held before was measured and rendered again
    CannotDecode,  // no picture could be made of the file: none is held, the surfaces keep their contents
    TooLarge,      // a picture larger than the machine can hold at its own size: none is held, the
                   // surfaces keep their contents (a matter of resources, not of a broken file)
};

// The picture the puzzle is cut from. It reads a picture file, measures it, and keeps two
// rendered copies: `fullDC`, the picture at the puzzle's size after RenderAtSize (every piece
// copies its pixels from here; empty after a load), and `previewDC`, the thumbnail at the
// board's top-left. The Puzzle borrows both surfaces; they keep their addresses for the
// object's life, and their contents until the next load or render.
//
// The file's bytes are held, not its pixels at their own size: each render decodes at the size
// it needs, which for a large JPEG is several times faster than decoding it whole. The pixel
// size and aspect describe the picture itself, turned as its orientation tag says, whatever
// size it was last decoded or rendered at.
class SourceImage {
public:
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
    // the path, whatever the result. Where the size of the puzzle to be cut next is known
    // (`puzzleSize`, e.g. from a puzzle file) the picture is decoded once for both it and the
    // thumbnail, and RenderAtSize at that size decodes nothing more.
    LoadResult LoadPicture(const QString& path, int boardTop, int previewMaxWidth, int previewMaxHeight,
                           QSize puzzleSize = {});

    // Reads the file (by its contents, whatever its name), measures it when `measure` is set,
    // and renders the thumbnail into previewDC fitted to the thumbnail box; fullDC is left empty
    // for RenderAtSize. A picture the machine cannot hold at its own size is TooLarge.
    LoadResult LoadFromFile(const QString& path);

    // Renders the picture stretched to width x height into fullDC, and its thumbnail into
    // previewDC. Without a picture nothing happens (true); false, with fullDC empty, when the
    // picture cannot be decoded or a surface made.
    bool RenderAtSize(int width, int height);

    // Paints fullDC over the picture's pixel size and previewDC over the thumbnail white.
    void Blank();

    // Lets go of the decoded pixels kept for later renders (fullDC and previewDC stay); the
    // next render decodes again.
    void ForgetDecode() { decoded_ = QImage(); }

    // Whether a picture is held.
    [[nodiscard]] bool HasPicture() const { return !encoded_.isEmpty(); }
    // How often the held picture's pixels were decoded since it was read: the costliest step of
    // opening a picture and of Make.
    [[nodiscard]] int decodeCount() const { return decodeCount_; }

private:
    LoadResult Read(QFile& file);
    // Measures the held picture when `measure` is set and renders its thumbnail; fullDC is
    // emptied. Changes nothing but releasing the picture when its pixels cannot be decoded.
    LoadResult Show();
    [[nodiscard]] QImage Decode(QSize size);
    // The size a decode for a render at `size` has: `size` where the decoder can reduce, else
    // the picture's own.
    [[nodiscard]] QSize DecodeSizeFor(QSize size) const;
    // The held picture decoded at least at `size` where its decoder can reduce, else whole;
    // null when it cannot be decoded now.
    const QImage& DecodedFor(QSize size);
    void Release();

    QByteArray encoded_;  // the picture file's bytes; empty when no picture is held
    QSize ownSize_;       // the picture's own size as shown, whatever `measure` left in pixelWidth
    bool decodesReduced_ = false;
    QImage decoded_;      // the last decode, kept while it serves the renders that follow
    QSize puzzleSize_;    // the size of the puzzle to come, when LoadPicture was told it
    int decodeCount_ = 0;
};
