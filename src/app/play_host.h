#pragma once

#include "platform/sound_player.h"
#include "play/carry.h"

#include <QCursor>

class BoardView;
class Toolbar;
class TooltipController;
struct Game;

// What play asks of the main window: the board's cursor (and the toolbar's no-entry sign while
// a piece is carried), the two sounds, where the toolbar lies, and the end of a tooltip when
// the pointer reaches the board. The main window owns it and lends it to every play call.
class WindowPlayHost final : public PlayHost {
public:
    WindowPlayHost(const Game& game, BoardView& board, Toolbar& toolbar, TooltipController& tooltip);

    void SetCursor(PlayCursor cursor) override;
    [[nodiscard]] PlayCursor Cursor() const override { return cursor_; }
    void Play(PlaySound sound) override;
    [[nodiscard]] Rect ToolbarRect(const PieceWindow& window) const override;
    void PointerOverPlay() override;
    [[nodiscard]] int DragDistance() const override;

    [[nodiscard]] SoundPlayer& sounds() { return sounds_; }

private:
    const Game& game_;
    BoardView& board_;
    Toolbar& toolbar_;
    TooltipController& tooltip_;
    SoundPlayer sounds_;
    QCursor handCursor_;
    PlayCursor cursor_ = PlayCursor::Arrow;
};
