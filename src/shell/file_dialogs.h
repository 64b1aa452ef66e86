#pragma once

#include <QString>

class DialogHost;
class QWidget;

// The three kinds of file the player picks; the values are the program's own kind numbers.
enum class FileKind { Pictures = 0, Collections = 1, Puzzles = 2 };
enum class FileAction { Open, Save };

// The folder each kind of file dialog starts in. A dialog that is accepted moves its kind's
// folder to the chosen file's folder; the shell stores the three at exit.
struct FileFolders {
    QString pictures;
    QString collections;
    QString puzzles;
};

// Shows the open or save dialog for one kind of file, starting in that kind's folder, and
// returns the chosen path, or an empty text when the player cancelled. Saving over an existing
// file asks the program's own replace question (message 57) and goes on only on Yes.
[[nodiscard]] QString ChooseFile(DialogHost& host, QWidget* owner, FileKind kind, FileAction action,
                                 FileFolders& folders, int languageOffset);
