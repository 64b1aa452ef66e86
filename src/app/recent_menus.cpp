// The main window's three recent-file lists: read at start-up, shown in their submenus, grown
// by the file commands, and their entries opened when chosen.

#include "app/game.h"
#include "app/main_window.h"
#include "shell/command_table.h"
#include "shell/recent_files.h"

#include <QMenu>

void MainWindow::LoadRecentLists()
{
    for (RecentKind kind : kRecentKinds) LoadRecentList(store_, kind, RecentListOf(kind));
}

RecentList& MainWindow::RecentListOf(RecentKind kind)
{
    ShellState& shell = game_.shell;
    switch (kind) {
    case RecentKind::Pictures: return shell.recentPictures;
    case RecentKind::Puzzles: return shell.recentPuzzles;
    case RecentKind::Collections: break;
    }
    return shell.recentCollections;
}

void MainWindow::ShowRecentList(RecentKind kind)
{
    QMenu* menu = kind == RecentKind::Pictures  ? menus_->recentPictures()
                  : kind == RecentKind::Puzzles ? menus_->recentPuzzles()
                                                : menus_->recentCollections();
    QAction& placeholder = *menus_->action(cmd::kRecentPicturesPlaceholder + static_cast<int>(kind));
    RebuildRecentMenu(*menu, placeholder, RecentListOf(kind), kind, [this](int id) { MenuCommand(id); });
}

void MainWindow::RebuildRecentMenus()
{
    for (RecentKind kind : kRecentKinds) ShowRecentList(kind);
}

void MainWindow::AddRecentFile(RecentKind kind, const QString& path)
{
    if (AddRecent(RecentListOf(kind), path)) ShowRecentList(kind);
}

bool MainWindow::OpenRecentEntry(int id)
{
    // The entry is copied before it is used, and the list keeps its order.
    for (RecentKind kind : kRecentKinds) {
        QString path;
        if (RecentEntryOf(RecentListOf(kind), kind, id, path)) {
            OpenFileOf(kind, path);
            return true;
        }
    }
    return false;
}
