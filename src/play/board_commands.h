#pragma once

class Puzzle;

// The board commands that change how the puzzle lies or looks without the mouse. Each ends
// in a redraw of the areas it changed; they run only while a puzzle is made.

enum class PatternToggle { Keep, Flip };

// Which pieces are drawn with a black outline.
struct OutlineOptions {
    bool drawOutline = false;     // loose pieces and groups; set pieces along their open sides
    bool drawSetOutline = false;  // set pieces, all round
};

// Scatters the loose, ungrouped pieces on the board anew, drawing on from the puzzle's
// generator. Set pieces, groups and pieces in trays stay; the z-order is kept.
void ShufflePieces(Puzzle& puzzle);

// The board's window became `width` x `height`: loose pieces and groups on the board that now
// lie wholly beyond its right or bottom edge (or above or left of the board, as a frame moved
// into view can leave them) come back to lie just inside it, keeping their order; nothing
// else moves. Only the numbers change: the caller redraws the board. True when anything moved.
bool GatherPiecesInto(Puzzle& puzzle, int width, int height);

// Moves every set piece beneath all loose pieces, which keep their order among themselves, so
// a loose piece covered by pieces set later shows again.
void ShowHiddenPieces(Puzzle& puzzle);

// How strongly the guide picture shows in the frame, of 255: about a fifth.
inline constexpr int kGuideStrength = 51;

// Redraws the frame on the background surface: the faint guide picture while guideShown, then
// the pattern (every piece's cutting line at its home) while patternShown, both following the
// scroll position. Nothing else is redrawn.
void DrawFrameBackground(Puzzle& puzzle);
// Whether the frame's background changes with the scroll position.
[[nodiscard]] bool FrameBackgroundScrolls(const Puzzle& puzzle);

// Flips patternShown when asked, redraws the frame's background and then the visible frame.
void RefreshPattern(Puzzle& puzzle, PatternToggle toggle);

// Gives the puzzle and every piece the outline options and redraws the board and every tray.
void SetOutlineOptions(Puzzle& puzzle, OutlineOptions options);
