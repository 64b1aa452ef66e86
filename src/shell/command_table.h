#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <span>

class QAction;
class QMenu;
class QMenuBar;

// Command ids: menu items 40001 to 40045, toolbar buttons 1000 to 1020. The command table
// (Commands() below) pairs each menu item with the button that does the same, if any.
namespace cmd {
inline constexpr int kOpenImage = 40001;
inline constexpr int kOpenSavedPuzzle = 40002;
inline constexpr int kSavePuzzle = 40003;
inline constexpr int kMake = 40004;
inline constexpr int kSetNumberOfPieces = 40005;
inline constexpr int kSetSize = 40006;
inline constexpr int kShowHiddenPieces = 40007;
inline constexpr int kShufflePieces = 40008;
inline constexpr int kAddTray = 40009;
inline constexpr int kNewCollection = 40010;
inline constexpr int kOpenCollection = 40011;
inline constexpr int kSaveCollection = 40012;
inline constexpr int kAddImage = 40013;
inline constexpr int kRemoveImage = 40014;
inline constexpr int kUpdateImage = 40015;
inline constexpr int kPreviousPuzzle = 40016;
inline constexpr int kNextPuzzle = 40017;
inline constexpr int kSound = 40018;
inline constexpr int kPattern = 40019;
inline constexpr int kExit = 40020;
inline constexpr int kSavePuzzleAs = 40021;
inline constexpr int kSaveCollectionAs = 40022;
inline constexpr int kCloseCollection = 40023;
inline constexpr int kSetAsDefault = 40024;
inline constexpr int kResetDefault = 40025;
inline constexpr int kSimpleInterface = 40026;
inline constexpr int kAdvancedInterface = 40027;
inline constexpr int kReactivateLanguage = 40029;
inline constexpr int kHelpTopics = 40030;
inline constexpr int kTechnicalSupport = 40035;
inline constexpr int kContactInformation = 40036;
inline constexpr int kAbout = 40037;
inline constexpr int kRecentPicturesPlaceholder = 40038;
inline constexpr int kRecentPuzzlesPlaceholder = 40039;
inline constexpr int kRecentCollectionsPlaceholder = 40040;
inline constexpr int kDrawOutline = 40041;
inline constexpr int kDrawSetOutline = 40042;
inline constexpr int kStatusLine = 40043;
inline constexpr int kGatherEdgePieces = 40044;
inline constexpr int kGuidePicture = 40045;

inline constexpr int kFirstMenuId = 40001;
inline constexpr int kLastMenuId = 40045;
inline constexpr int kFirstButton = 1000;
inline constexpr int kLastButton = 1020;
inline constexpr int kNoButton = 0;

// Recent-file entries are numbered from these.
inline constexpr int kFirstRecentPicture = 3000;
inline constexpr int kFirstRecentPuzzle = 3100;
inline constexpr int kFirstRecentCollection = 3200;
}  // namespace cmd

struct CommandConditions;
// Whether a command is enabled, from the conditions of the moment.
using EnableRule = bool (*)(const CommandConditions&);

// One command as the shell knows it: its menu item, the string that labels the item, the
// toolbar button that does the same (or cmd::kNoButton) and the rule that enables both. What
// each command does is the main window's.
struct CommandInfo {
    int menuItem = 0;
    int label = 0;  // string id, before the language offset
    int button = cmd::kNoButton;
    EnableRule enabledWhen = nullptr;  // none: always enabled, or grayed by the Simple interface alone
};

// Every menu item, those with an enable rule first, in the order the rules are applied.
[[nodiscard]] std::span<const CommandInfo> Commands();
// The command of a menu item or of a toolbar button; null for any other id.
[[nodiscard]] const CommandInfo* CommandOfMenuItem(int menuItem);
[[nodiscard]] const CommandInfo* CommandOfButton(int button);

// The Sound and Pattern items name what choosing them will do.
[[nodiscard]] constexpr int SoundLabelOf(bool soundOn) { return soundOn ? 552 : 518; }
[[nodiscard]] constexpr int PatternLabelOf(bool patternShown) { return patternShown ? 553 : 519; }

// The menu bar "PuzzleMenu": four menus with their items, separators and the three
// recent-file submenus, each item an action keyed by its command id. Choosing an item
// emits through `onCommand`.
class CommandMenus {
public:
    CommandMenus(QMenuBar& bar, std::function<void(int)> onCommand);

    [[nodiscard]] QAction* action(int id) const { return actions_.value(id, nullptr); }
    [[nodiscard]] QMenu* menu(int barPosition) const { return menus_[barPosition]; }
    [[nodiscard]] QMenu* recentPictures() const { return recentPictures_; }
    [[nodiscard]] QMenu* recentPuzzles() const { return recentPuzzles_; }
    [[nodiscard]] QMenu* recentCollections() const { return recentCollections_; }

    // Every label in the current language: the menu bar (the Puzzle menu keeps its name),
    // the recent-file submenus and every item.
    void LabelMenus(int languageOffset);
    void SetMenuLabel(int id, int stringId, int languageOffset);
    void SetEnabled(int id, bool enabled);
    void SetChecked(int id, bool checked);

private:
    QMenu* AddMenu(QMenuBar& bar, const QString& title);
    void AddItems(QMenu& menu, std::span<const int> ids);

    std::function<void(int)> onCommand_;
    QHash<int, QAction*> actions_;
    QMenu* menus_[4] = {};
    QMenu* recentPictures_ = nullptr;
    QMenu* recentPuzzles_ = nullptr;
    QMenu* recentCollections_ = nullptr;
};
