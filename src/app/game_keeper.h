#pragma once

#include "play/carry_watch.h"
#include "shell/autosave_policy.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

class DialogHost;
class QWidget;
class SettingsStore;
struct Game;
struct PlayState;

// Keeps the game in play safe. It knows whether the puzzle has changed since the player made,
// opened or saved it; while it has, it writes it to the autosave file (every interval of play
// with the window active, and at Exit) through the same whole-or-nothing write as Save Puzzle,
// and keeps the settings' record of it for the next start. A failure is told once a session.
// The main window owns it and tells it of every change of play.
class GameKeeper final : public QObject {
public:
    // `fileBytes` gives the puzzle in play as Save Puzzle writes it, time played included.
    GameKeeper(const Game& game, QWidget& window, DialogHost& dialogs, SettingsStore& store,
               std::function<QByteArray()> fileBytes);

    // Starts the clock of play once start-up has read the record the last session left and
    // resumed its game or not; the record then says what is kept now.
    void Start(const ResumeRecord& found);

    // After a click of play or a command's put-down: a carry that moved something is a change.
    void AfterPlay(const PlayState& play);
    void Changed();
    // Made, opened or saved by the player.
    void Clean();
    // Opened from the autosave, which holds it; its own file has not seen the changes.
    void Resumed();

    // A puzzle is in play and has changed since it was made, opened or saved.
    [[nodiscard]] bool changed() const;
    [[nodiscard]] const QString& path() const;

    // The program is ending: the autosave takes the last change, and the record says whether
    // the next start has a game to resume.
    void AtExit();

private:
    void Tick();
    void Autosave();
    void WriteRecord();
    [[nodiscard]] bool WindowActive() const;

    const Game& game_;
    QWidget& window_;
    DialogHost& dialogs_;
    SettingsStore& store_;
    std::function<QByteArray()> fileBytes_;
    AutosavePolicy policy_;
    CarryWatch carry_;
    ResumeRecord written_;
    QTimer timer_;
    QElapsedTimer clock_;
};
