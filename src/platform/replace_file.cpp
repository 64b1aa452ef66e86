#include "platform/replace_file.h"

#include <QByteArray>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <QTemporaryFile>

#ifdef Q_OS_UNIX
#include <cstdio>
#include <unistd.h>
#endif

bool ReplaceFile(const QString& path, const QByteArray& bytes)
{
#ifdef Q_OS_UNIX
    const QFileInfo target(path);
    QTemporaryFile file(target.absolutePath() + QLatin1Char('/') + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!file.open()) return false;
    // The flush is checked before the rename: a failed one would otherwise put a short file
    // in place of the old one.
    if (file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0) return false;
    const QFileDevice::Permissions kept =
        target.isFile() && !target.isSymLink()
            ? target.permissions()
            : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (!file.setPermissions(kept)) return false;
    // rename() replaces the name itself, a link as much as a file, and never follows it.
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return false;
    file.setAutoRemove(false);
    return true;
#else
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size() || !file.flush()) return false;
    return file.commit();
#endif
}
