/*
 * Turns changes of play into a status line, a clock and one celebration. Progress is counted from
 * the puzzle and kept; whether the clock runs, and then the time shown, are worked out from that
 * kept copy, so the order is count, update the clock, show the time. Between calls a one-shot
 * timer and the sweep animation carry the work on.
 */
#include "app/progress_watch.h"

#include "app/game.h"
#include "app/status_line.h"
#include "play/light_sweep.h"
#include "shell/dialogs.h"
#include "shell/strings.h"

#include <QFileInfo>
#include <QMainWindow>

namespace {

constexpr int kFinishedCaption = 85;
constexpr int kFinishedText = 86;
constexpr int kSweepMilliseconds = 1500;

}  // namespace

ProgressWatch::ProgressWatch(Game& game, DialogHost& dialogs, QMainWindow& window, const PlayClock& clock)
    : game_(game), dialogs_(dialogs), window_(window), line_(new StatusLine(&window)), time_(clock)
{
    window_.setStatusBar(line_);
    tick_.setSingleShot(true);
    connect(&tick_, &QTimer::timeout, this, [this] { ShowTime(); });
    sweep_.setStartValue(0.0);
    sweep_.setEndValue(1.0);
    sweep_.setDuration(kSweepMilliseconds);
    connect(&sweep_, &QVariantAnimation::valueChanged, this, [this](const QVariant& t) { SweepTo(t.toDouble()); });
}

void ProgressWatch::NewPuzzle(std::chrono::seconds already)
{
    // The board of the new puzzle is drawn whole already: the last band needs no redraw.
    sweep_.stop();
    band_ = {};
    time_.Restart(already);
    progress_ = ProgressOf(game_.puzzle);
    // The latch starts from the progress just counted, which for a puzzle read from a file
    // includes the pieces already set.
    latch_.Restart(progress_);
    line_->ShowProgress(progress_, game_.shell.languageOffset);
    UpdateRunning();
    ShowTime();
}

void ProgressWatch::PlayChanged()
{
    const Progress now = ProgressOf(game_.puzzle);
    if (now != progress_) {
        progress_ = now;
        line_->ShowProgress(progress_, game_.shell.languageOffset);
        UpdateRunning();
        ShowTime();
    }
    if (latch_.JustFinished(progress_)) Celebrate();
}

void ProgressWatch::SetWindowPlaying(bool playing)
{
    if (playing == windowPlaying_) return;
    windowPlaying_ = playing;
    UpdateRunning();
    ShowTime();
}

void ProgressWatch::SetStatusLineShown(bool shown)
{
    lineShown_ = shown;
    line_->setVisible(shown);
    ShowTime();
}

void ProgressWatch::UpdateRunning()
{
    time_.SetRunning(windowPlaying_ && game_.puzzle.made && !progress_.finished());
}

void ProgressWatch::ShowTime()
{
    line_->ShowTime(time_.Seconds(), game_.shell.languageOffset);
    // Hiding the line stops only the tick, not the clock; showing it again comes through here and
    // arms the tick anew.
    if (!time_.running() || !lineShown_) {
        tick_.stop();
        return;
    }
    const auto intoSecond = time_.Elapsed().count() % 1000;
    // Each timeout returns here and arms the next. At 12340 ms played it waits 660 ms; exactly on
    // a second it waits 1000, never 0.
    tick_.start(static_cast<int>(1000 - intoSecond));
}

void ProgressWatch::Celebrate()
{
    UpdateRunning();
    ShowTime();
    // Starting an animation that still runs would do nothing, so it is stopped first.
    sweep_.stop();
    sweep_.start();
    const int languageOffset = game_.shell.languageOffset;
    const QString text = LoadText(kFinishedText, languageOffset)
                             .arg(PuzzleName(), QString::number(progress_.pieces), PlayTimeText(time_.Seconds()));
    dialogs_.RunMessageBox(&window_, text, LoadText(kFinishedCaption, languageOffset), MessageButtons::Ok,
                           MessageIcon::None);
}

void ProgressWatch::SweepTo(double t)
{
    Puzzle& puzzle = game_.puzzle;
    // The puzzle went while the light was on its way: the board was drawn anew without it.
    if (!puzzle.made) {
        sweep_.stop();
        band_ = {};
        return;
    }
    // Each step gets the band the previous one returned, so the two must stay paired.
    band_ = StepSweep(puzzle, band_, t);
}

QString ProgressWatch::PuzzleName() const
{
    const Puzzle& puzzle = game_.puzzle;
    // An unsaved puzzle goes by its picture: "red.barn.jpg" gives "red.barn".
    const std::string& named = puzzle.fileName.empty() ? puzzle.picturePath : puzzle.fileName;
    return QFileInfo(QString::fromStdString(named)).completeBaseName();
}
