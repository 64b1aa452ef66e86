#pragma once

class BoardView;
class DialogHost;
class QScrollBar;
class QWidget;
struct Game;

// The frame's two scroll bars, shown when the puzzle is larger than the frame's view.
struct FrameScrollBars {
    QScrollBar* horizontal = nullptr;
    QScrollBar* vertical = nullptr;
};

// Sets a bar to the range 0..maximum with the given page: its positions run from 0 to
// maximum - page, the last one showing the final page.
void ApplyScrollInfo(QScrollBar& bar, int maximum, int page, int position);

// Builds the next puzzle from the settings: the picture at the puzzle's size, the background
// with the frame, the preview, the pieces cut and scattered, the board repainted once. When
// memory runs out the puzzle stays empty and the player is told.
void Make(Game& game, BoardView& board, const FrameScrollBars& bars, DialogHost& host, QWidget* owner);
