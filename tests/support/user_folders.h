#pragma once

#include <QSettings>
#include <QString>

// Points the program's settings and data (the autosave among them) at `folder`, never at the
// machine's user folders. Called before the application is made.
inline void UseUserFoldersIn(const QString& folder)
{
    qputenv("XDG_CONFIG_HOME", folder.toUtf8());
    qputenv("XDG_DATA_HOME", folder.toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}
