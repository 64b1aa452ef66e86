/*
 * Exercises the recent-file list as it passes through memory, a menu and an INI store. AddRecent
 * puts new paths at the front of a list that keeps three. RebuildRecentMenu turns that list into
 * numbered actions whose ids RecentEntryOf maps back to paths. SaveRecentList and LoadRecentList
 * carry the list through a SettingsStore, with separate value names for each kind.
 */
#include "shell/recent_files.h"
#include "shell/settings_store.h"

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

std::vector<QString> Entries(const RecentList& list)
{
    // Slots from count onward are left out, so comparisons see just the entries in use.
    return {list.entries.begin(), list.entries.begin() + list.count};
}

TEST(RecentList, NewestFirstNoDuplicatesOldestDropped)
{
    RecentList list;
    for (const char* path : {"/p/a.jpg", "/p/b.jpg", "/p/c.jpg"}) EXPECT_TRUE(AddRecent(list, QString::fromLatin1(path)));
    EXPECT_EQ(Entries(list), (std::vector<QString>{"/p/c.jpg", "/p/b.jpg", "/p/a.jpg"}));
    // Already there, even as the oldest: nothing moves.
    EXPECT_FALSE(AddRecent(list, QStringLiteral("/p/a.jpg")));
    EXPECT_EQ(Entries(list), (std::vector<QString>{"/p/c.jpg", "/p/b.jpg", "/p/a.jpg"}));
    // A fourth drops the oldest; letter case makes another path.
    EXPECT_TRUE(AddRecent(list, QStringLiteral("/p/A.jpg")));
    EXPECT_EQ(Entries(list), (std::vector<QString>{"/p/A.jpg", "/p/c.jpg", "/p/b.jpg"}));
}

TEST(RecentList, MenuShowsAPlaceholderThenNumberedEntries)
{
    QMenu menu;
    QAction* placeholder = menu.addAction(QStringLiteral("Recent P&ictures"));
    RecentList list;
    std::vector<int> chosen;
    auto onCommand = [&](int id) { chosen.push_back(id); };
    RebuildRecentMenu(menu, *placeholder, list, RecentKind::Pictures, onCommand);
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_FALSE(placeholder->isEnabled());

    AddRecent(list, QStringLiteral("/x/one.bmp"));
    AddRecent(list, QStringLiteral("/x/two.bmp"));
    RebuildRecentMenu(menu, *placeholder, list, RecentKind::Pictures, onCommand);
    // The menu already holds two entries here. Rebuilding must replace them, since appending would
    // leave more than the three actions expected below.
    AddRecent(list, QStringLiteral("/x/three.bmp"));
    RebuildRecentMenu(menu, *placeholder, list, RecentKind::Pictures, onCommand);
    const auto actions = menu.actions();
    // Stops the test on a wrong size, before the indexing below could run past the end.
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("&1 /x/three.bmp"));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("&2 /x/two.bmp"));
    EXPECT_EQ(actions[2]->text(), QStringLiteral("&3 /x/one.bmp"));
    EXPECT_EQ(list.lastMenuId, 3002);
    actions[1]->trigger();
    // Picture ids start at 3000 for the newest entry, so the second action reports 3000 + 1.
    EXPECT_EQ(chosen, std::vector<int>{3001});
    QString entry;
    ASSERT_TRUE(RecentEntryOf(list, RecentKind::Pictures, 3001, entry));
    EXPECT_EQ(entry, QStringLiteral("/x/two.bmp"));
    // One past lastMenuId, which is 3002 with three entries.
    EXPECT_FALSE(RecentEntryOf(list, RecentKind::Pictures, 3003, entry));
    // The same id and list fail under another kind, because 3001 lies in the pictures' range.
    EXPECT_FALSE(RecentEntryOf(list, RecentKind::Puzzles, 3001, entry));
}

TEST(RecentList, StoredUnderNumberedNamesAndReadBack)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
    SettingsStore store(settings);
    RecentList list;
    AddRecent(list, QStringLiteral("/c/one.fpc"));
    AddRecent(list, QStringLiteral("/c/two.fpc"));
    SaveRecentList(store, RecentKind::Collections, list);
    settings.sync();
    EXPECT_EQ(settings.value(QStringLiteral("History/ColHist0")).toString(), QStringLiteral("/c/two.fpc"));
    EXPECT_EQ(settings.value(QStringLiteral("History/ColHist1")).toString(), QStringLiteral("/c/one.fpc"));
    EXPECT_FALSE(settings.contains(QStringLiteral("History/ColHist2")));

    RecentList again;
    LoadRecentList(store, RecentKind::Collections, again);
    // Number 0 is the newest, so loading has to keep the stored order. Passing the names to
    // AddRecent from 0 upward would reverse the list.
    EXPECT_EQ(Entries(again), Entries(list));
    RecentList none;
    LoadRecentList(store, RecentKind::Puzzles, none);
    EXPECT_EQ(none.count, 0);
}

}  // namespace
