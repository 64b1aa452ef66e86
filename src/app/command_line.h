#pragma once

#include <QString>
#include <QStringList>

#include <variant>

// What the command line asks of a run that goes on to its window.
struct StartRequest {
    QString file;           // a picture, a puzzle file or a collection to open; empty for none
    bool fromMenu = false;  // started by the desktop entry: Puz and Col go to the user's data folder
    // For tests of an installed program: once the file is open, the puzzle in play is saved
    // here and the run ends (with 1 when there is no puzzle to save).
    QString savePuzzleTo;
};

// A command line that ends the run before any window: --help, --version, or a mistake.
struct CommandLineExit {
    QString text;      // for the terminal, ending in a new line
    int exitCode = 0;  // 0: help or version, for standard output; 1: a mistake, for standard error
};

// Reads the program's arguments (the program's name first), with the option texts in the
// language of `languageOffset`.
[[nodiscard]] std::variant<StartRequest, CommandLineExit> ParseCommandLine(const QStringList& arguments,
                                                                           int languageOffset);
