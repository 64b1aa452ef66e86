/*
 * Cuts paths purely as text, without consulting the disk; the puzzle naming builds on that split.
 */
#include "shell/file_naming.h"

PathParts SplitPath(const QString& path)
{
    const qsizetype separator = path.lastIndexOf(u'/');
    if (separator < 0) return {QString(), path};
    return {path.left(separator), path.mid(separator + 1)};
}

QString AutomaticPuzzleName(const QString& folder, const QString& source, const QString& extension)
{
    const QString name = SplitPath(source).name;
    // "pics/cat.v2.jpg" is cut to "cat"; a name starting with a dot leaves nothing before the
    // extension.
    const qsizetype dot = name.indexOf(u'.');
    return folder + u'/' + (dot < 0 ? name : name.left(dot)) + extension;
}
