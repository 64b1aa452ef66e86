/*
 * Keeps up to three recent paths of each kind, stores them as numbered text values and shows them
 * as menu entries. A chosen entry comes back as a command id, which RecentEntryOf turns into a
 * position in the list. Ids stand for positions, so the menu must be rebuilt after AddRecent or
 * its labels no longer match the entries.
 */
#include "shell/recent_files.h"

#include "shell/settings_store.h"

#include <QAction>
#include <QMenu>

QString RecentBaseName(RecentKind kind)
{
    switch (kind) {
    case RecentKind::Pictures: return QStringLiteral("PictHist");
    case RecentKind::Puzzles: return QStringLiteral("PuzHist");
    case RecentKind::Collections: return QStringLiteral("ColHist");
    }
    return {};
}

int FirstRecentId(RecentKind kind) { return 3000 + 100 * static_cast<int>(kind); }

// Values are appended at list.count, so the list must come in empty. They close up: if only values
// 0 and 2 are stored, they land in entries 0 and 1 and count becomes 2.
void LoadRecentList(SettingsStore& store, RecentKind kind, RecentList& list)
{
    // A missing value leaves its slot empty and does not count; the program itself always
    // writes the values from 0 upwards.
    for (int i = 0; i < 3; ++i) {
        QString text;
        if (store.ReadRawText(SettingsKey::History, RecentBaseName(kind) + QString::number(i), text))
            list.entries[static_cast<std::size_t>(list.count++)] = text;
    }
}

void SaveRecentList(SettingsStore& store, RecentKind kind, const RecentList& list)
{
    for (int i = 0; i < list.count; ++i) {
        const QString name = RecentBaseName(kind) + QString::number(i);
        const QString& entry = list.entries[static_cast<std::size_t>(i)];
        // One more try after a failed write; a second failure is let go.
        if (!store.WriteText(SettingsKey::History, name, entry)) store.WriteText(SettingsKey::History, name, entry);
    }
}

bool AddRecent(RecentList& list, const QString& path)
{
    for (int i = 0; i < list.count; ++i) {
        if (list.entries[static_cast<std::size_t>(i)].compare(path, Qt::CaseSensitive) == 0) return false;
    }
    if (list.count < 3) ++list.count;
    // Shifts from the back, so that no entry is overwritten before it is copied: A, B, C plus D
    // becomes D, A, B.
    for (int j = list.count - 1; j >= 1; --j)
        list.entries[static_cast<std::size_t>(j)] = list.entries[static_cast<std::size_t>(j - 1)];
    list.entries[0] = path;
    return true;
}

void RebuildRecentMenu(QMenu& menu, QAction& placeholder, RecentList& list, RecentKind kind,
                       const std::function<void(int)>& onCommand)
{
    if (list.lastMenuId == 0) placeholder.setEnabled(false);
    if (list.count == 0) return;
    menu.removeAction(&placeholder);
    const int first = FirstRecentId(kind);
    // actions() returns a list of its own, so removing during the loop does not disturb it. An
    // action without data reads as id 0 and stays.
    for (QAction* action : menu.actions()) {
        const int id = action->data().toInt();
        if (id >= first && id <= list.lastMenuId) {
            menu.removeAction(action);
            action->deleteLater();
        }
    }
    for (int i = 0; i < list.count; ++i) {
        const int id = first + i;
        list.lastMenuId = id;
        // A "&" of the path is shown as itself, not as the mark of an access key.
        QString shown = list.entries[static_cast<std::size_t>(i)];
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The path is filled in last, so a "%1" inside it is not taken for a place marker.
        QAction* action = menu.addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        action->setData(id);
        QObject::connect(action, &QAction::triggered, &menu, [onCommand, id] { onCommand(id); });
    }
}

bool RecentEntryOf(const RecentList& list, RecentKind kind, int commandId, QString& entry)
{
    // Puzzles start at 3100: id 3102 gives index 2, while 3200 gives 100 and is refused.
    const int index = commandId - FirstRecentId(kind);
    if (list.lastMenuId == 0 || commandId > list.lastMenuId || index < 0 || index >= list.count) return false;
    entry = list.entries[static_cast<std::size_t>(index)];
    return true;
}
