#pragma once

#include <QString>

// A path cut at its last separator.
struct PathParts {
    QString folder;  // up to, not including, the last separator; empty when there is none
    QString name;    // everything after the last separator
};

// Paths inside the program use Qt's separator '/' on every platform.
[[nodiscard]] PathParts SplitPath(const QString& path);

// The puzzle file the Simple interface uses for a picture: folder + "/" + the picture's file
// name up to its first '.' (the whole name when it has none) + extension (".fpp"). Pictures
// whose names share the part before the first dot therefore share one puzzle file.
[[nodiscard]] QString AutomaticPuzzleName(const QString& folder, const QString& source, const QString& extension);
