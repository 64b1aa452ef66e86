#pragma once

#include <QString>

#include <array>
#include <functional>

class QAction;
class QMenu;
class SettingsStore;

// The last three files of one kind the player chose in a file dialog, most recent first.
struct RecentList {
    std::array<QString, 3> entries;
    int count = 0;
    int lastMenuId = 0;  // the highest command id given to an entry; 0 until entries were shown
};

enum class RecentKind { Pictures = 0, Puzzles = 1, Collections = 2 };
// The order the lists are read, shown and stored in.
inline constexpr RecentKind kRecentKinds[] = {RecentKind::Pictures, RecentKind::Puzzles, RecentKind::Collections};

// "PictHist", "PuzHist" or "ColHist": entry i is stored under that name and the digit i.
[[nodiscard]] QString RecentBaseName(RecentKind kind);
// The command id of the kind's first entry: 3000, 3100 or 3200.
[[nodiscard]] int FirstRecentId(RecentKind kind);

void LoadRecentList(SettingsStore& store, RecentKind kind, RecentList& list);
void SaveRecentList(SettingsStore& store, RecentKind kind, const RecentList& list);

// Puts `path` first, unless the list already holds it (compared case-sensitively): then
// nothing changes. A full list loses its oldest entry. Answers whether the list changed.
bool AddRecent(RecentList& list, const QString& path);

// Shows the entries in `menu` as "&1 path", "&2 path", "&3 path", each choosing `onCommand`
// with its id; while the list is empty the grayed `placeholder` stands in their place.
void RebuildRecentMenu(QMenu& menu, QAction& placeholder, RecentList& list, RecentKind kind,
                       const std::function<void(int)>& onCommand);

// The entry a command id stands for, when it is one of the kind's shown entries.
[[nodiscard]] bool RecentEntryOf(const RecentList& list, RecentKind kind, int commandId, QString& entry);
