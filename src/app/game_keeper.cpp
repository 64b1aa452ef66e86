#include "app/game_keeper.h"

#include "app/game.h"
#include "platform/replace_file.h"
#include "shell/dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <utility>

GameKeeper::GameKeeper(const Game& game, QWidget& window, DialogHost& dialogs, SettingsStore& store,
                       std::function<QByteArray()> fileBytes)
    : game_(game), window_(window), dialogs_(dialogs), store_(store), fileBytes_(std::move(fileBytes))
{
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
}

void GameKeeper::Start(const ResumeRecord& found)
{
    // A write cut short by a crash leaves its unfinished copy beside the autosave.
    const QFileInfo file(path());
    const QStringList unfinished{file.fileName() + QStringLiteral(".??????")};
    for (const QFileInfo& left : QDir(file.absolutePath()).entryInfoList(unfinished, QDir::Files | QDir::Hidden))
        QFile::remove(left.absoluteFilePath());
    written_ = found;
    WriteRecord();
    // Ticks fine enough for the interval, so that play is counted to within a tick.
    timer_.start(std::clamp(game_.shell.autosaveIntervalMs / 4, 10, 1000));
    clock_.start();
}

void GameKeeper::AfterPlay(const PlayState& play)
{
    if (carry_.Ended(game_.puzzle, play)) Changed();
}

void GameKeeper::Changed()
{
    if (game_.puzzle.made) policy_.Changed();
}

void GameKeeper::Clean()
{
    policy_.Clean();
    carry_ = {};
    WriteRecord();
}

void GameKeeper::Resumed()
{
    policy_.Resumed();
    carry_ = {};
}

bool GameKeeper::changed() const { return game_.puzzle.made && policy_.changed(); }

const QString& GameKeeper::path() const { return game_.shell.autosavePath; }

bool GameKeeper::WindowActive() const { return window_.isActiveWindow() && !window_.isMinimized(); }

void GameKeeper::Tick()
{
    const int ms = static_cast<int>(clock_.restart());
    if (!WindowActive() || !game_.puzzle.made) return;
    // A piece in the air waits for its put-down: the game is saved between moves.
    if (policy_.Played(ms, game_.shell.autosaveIntervalMs) && !game_.play.carrying) Autosave();
}

void GameKeeper::Autosave()
{
    const QFileInfo file(path());
    if (QDir().mkpath(file.absolutePath()) && ReplaceFile(path(), fileBytes_())) {
        policy_.Autosaved();
        WriteRecord();
        return;
    }
    if (policy_.Failed())
        ShowMessage(dialogs_, &window_, game_.shell.languageOffset, 76, 5, MessageButtons::Ok, MessageIcon::None,
                    file.absolutePath());
}

void GameKeeper::WriteRecord()
{
    const ResumeRecord now =
        game_.puzzle.made ? policy_.Record(QString::fromStdString(game_.puzzle.fileName)) : ResumeRecord{};
    if (now == written_) return;
    // A record that cannot be written is no reason to trouble play: the next change tries again.
    if (WriteResumeRecord(store_, now)) written_ = now;
}

void GameKeeper::AtExit()
{
    timer_.stop();
    if (game_.puzzle.made && policy_.DueAtExit()) Autosave();
    WriteRecord();
}
