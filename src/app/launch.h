#pragma once

#include "app/command_line.h"
#include "shell/recent_files.h"

#include <QString>

#include <memory>

class DialogHost;
class MainWindow;
class Puzzle;
class SettingsStore;
struct Game;

// Which of the window's file commands opens a file given at start: its extension says a puzzle
// file or a collection (in any case of letters); anything else is taken for a picture.
[[nodiscard]] RecentKind KindOfFileToOpen(const QString& path);

// Opens a file given at start as its menu command would once its dialog is confirmed: a
// picture with the size and pieces dialogs, a puzzle file, a collection. One that cannot be
// read gets the menu command's message and the window stays as it was.
void OpenStartFile(MainWindow& window, const QString& path);

// The language the stored settings name, for texts shown before the window reads its own;
// nothing is stored.
[[nodiscard]] int StoredLanguageOffset(const SettingsStore& store);

// The main window of a run: made (with the language dialog of a first start), shown, and then
// the request's file opened.
[[nodiscard]] std::unique_ptr<MainWindow> LaunchMainWindow(Game& game, DialogHost& dialogs, SettingsStore& store,
                                                           const StartRequest& request);

// Writes the puzzle in play to `path`; false when no puzzle is made or it cannot be written.
[[nodiscard]] bool SavePuzzleInPlay(const Puzzle& puzzle, const QString& path);
