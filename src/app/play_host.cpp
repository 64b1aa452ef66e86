/*
 * Carries out play's requests on the board's viewport, the toolbar, the tooltip and the sound
 * player. The game and widgets are held by reference, so they must outlive this object. The game's
 * carrying and sound flags are read afresh at each call and never changed here.
 */
#include "app/play_host.h"

#include "app/board_view.h"
#include "app/game.h"
#include "shell/artwork.h"
#include "shell/toolbar.h"
#include "shell/tooltip.h"

#include <QApplication>

WindowPlayHost::WindowPlayHost(const Game& game, BoardView& board, Toolbar& toolbar, TooltipController& tooltip)
    : game_(game),
      board_(board),
      toolbar_(toolbar),
      tooltip_(tooltip),
      sounds_(QUrl(QStringLiteral("qrc:/sounds/click.wav")), QUrl(QStringLiteral("qrc:/sounds/join.wav"))),
      handCursor_(HandCursor())
{
}

// The toolbar's cursor follows the carrying flag as it stands during this call, so the flag must
// be updated first, even when the board's cursor stays the same.
void WindowPlayHost::SetCursor(PlayCursor cursor)
{
    cursor_ = cursor;
    switch (cursor) {
    case PlayCursor::Arrow: board_.viewport()->setCursor(Qt::ArrowCursor); break;
    case PlayCursor::Puzzle: board_.viewport()->setCursor(handCursor_); break;
    case PlayCursor::Cross: board_.viewport()->setCursor(Qt::CrossCursor); break;
    case PlayCursor::No: board_.viewport()->setCursor(Qt::ForbiddenCursor); break;
    }
    // While a piece is carried the toolbar is no place to put it.
    if (game_.play.carrying)
        toolbar_.setCursor(Qt::ForbiddenCursor);
    else
        toolbar_.unsetCursor();
}

void WindowPlayHost::Play(PlaySound sound)
{
    // Any value other than Click plays the join sound.
    if (game_.shell.soundOn) sounds_.Play(sound == PlaySound::Click ? SoundPlayer::Sound::Click : SoundPlayer::Sound::Join);
}

Rect WindowPlayHost::ToolbarRect(const PieceWindow& window) const
{
    const QRect g = toolbar_.geometry();
    // geometry() is relative to the toolbar's parent, so the corner is mapped for the given window
    // while the size carries over unchanged.
    const Point at = board_.MapTo(window, {g.left(), g.top()});
    return Rect::fromSize(at.x, at.y, g.width(), g.height());
}

void WindowPlayHost::PointerOverPlay() { tooltip_.BoardMove(); }

int WindowPlayHost::DragDistance() const { return QApplication::startDragDistance(); }
