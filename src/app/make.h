#pragma once

#include "app/board_layout.h"
#include "platform/rect.h"

#include <optional>

class BoardView;
class DialogHost;
class QWidget;
struct Game;

// Whether Make cuts the pieces' outlines and paints the board, or leaves both to a caller that
// gives the pieces a file's edges and places first (ApplyPuzzleFile), so each outline is cut
// and the board painted only once.
enum class MakeFinish { Now, ByCaller };

// Builds the next puzzle from the settings: the picture at the puzzle's size, the background
// with the frame, the preview, the pieces cut and scattered, the board painted once. When
// memory runs out the puzzle stays empty and the player is told. The frame goes where this
// window lays frames out (FrameOriginIn), or at `fileFrameOrigin` for a puzzle read from a file.
// False when no new puzzle is in play: refused (the puzzle in play stays) or out of memory.
bool Make(Game& game, BoardView& board, const FrameScrollBars& bars, DialogHost& host, QWidget* owner,
          std::optional<Point> fileFrameOrigin = std::nullopt, MakeFinish finish = MakeFinish::Now);
