#pragma once

#include "platform/rect.h"
#include "play/play_time.h"
#include "play/progress.h"

#include <QObject>
#include <QTimer>
#include <QVariantAnimation>

#include <chrono>
#include <cstdint>

class DialogHost;
class QMainWindow;
class StatusLine;
struct Game;

// What the main window keeps of the puzzle in play besides its pieces: the status line, the
// time played and the finish. The window tells it when a new puzzle comes into play, after
// every change of play, and when it becomes active or inactive; it runs the time only while
// the window is active and the puzzle unfinished. When the last piece is set it tells the
// player once: a light sweeps over the picture, never holding up input, and a message names
// the puzzle, its pieces and the time it took.
class ProgressWatch final : public QObject {
    Q_OBJECT
public:
    // The status line becomes the window's, below its board.
    ProgressWatch(Game& game, DialogHost& dialogs, QMainWindow& window, const PlayClock& clock);

    // A new puzzle is in play, played for `already` before (read from its file).
    void NewPuzzle(std::chrono::seconds already);
    // Pieces were set, joined or moved between the board and trays, or the puzzle went.
    void PlayChanged();
    // Whether the window is active and not minimised.
    void SetWindowPlaying(bool playing);
    void SetStatusLineShown(bool shown);

    [[nodiscard]] bool statusLineShown() const { return lineShown_; }
    [[nodiscard]] std::int32_t SecondsPlayed() const { return time_.Seconds(); }
    [[nodiscard]] bool timeRunning() const { return time_.running(); }
    [[nodiscard]] StatusLine& statusLine() const { return *line_; }
    [[nodiscard]] QVariantAnimation& sweep() { return sweep_; }

private:
    void UpdateRunning();
    void ShowTime();
    void Celebrate();
    void SweepTo(double t);
    [[nodiscard]] QString PuzzleName() const;

    Game& game_;
    DialogHost& dialogs_;
    QMainWindow& window_;
    StatusLine* line_;
    PlayTime time_;
    FinishLatch latch_;
    Progress progress_;
    // Fires at the next whole second of play, so the time shown never lags and never repeats.
    QTimer tick_;
    QVariantAnimation sweep_;
    Rect band_;
    bool windowPlaying_ = false;
    bool lineShown_ = true;
};
