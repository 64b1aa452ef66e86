#include "shell/command_table.h"

#include "shell/strings.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <array>

namespace {

constexpr int kSeparator = 0;

// The layout of each menu; 0 is a separator. The recent-file submenus are placed in code.
constexpr int kPuzzleItemsBeforeRecent[] = {cmd::kOpenImage,    kSeparator,      cmd::kOpenSavedPuzzle, cmd::kSavePuzzle,
                                            cmd::kSavePuzzleAs, kSeparator,      cmd::kMake,            cmd::kSetNumberOfPieces,
                                            cmd::kSetSize,      kSeparator,      cmd::kShowHiddenPieces, cmd::kShufflePieces,
                                            cmd::kAddTray,      kSeparator};
constexpr int kCollectionItemsBeforeRecent[] = {
    cmd::kNewCollection, cmd::kOpenCollection, cmd::kSaveCollection, cmd::kSaveCollectionAs, cmd::kCloseCollection,
    kSeparator,          cmd::kAddImage,       cmd::kRemoveImage,    cmd::kUpdateImage,      kSeparator,
    cmd::kSetAsDefault,  cmd::kResetDefault,   kSeparator,           cmd::kNextPuzzle,       cmd::kPreviousPuzzle,
    kSeparator};
constexpr int kOptionsItems[] = {cmd::kSimpleInterface, cmd::kAdvancedInterface, kSeparator,          cmd::kSound,
                                 cmd::kPattern,         kSeparator,              cmd::kDrawOutline,    cmd::kDrawSetOutline,
                                 kSeparator,            cmd::kReactivateLanguage};
constexpr int kHelpItems[] = {cmd::kHelpTopics, kSeparator, cmd::kTechnicalSupport, cmd::kContactInformation, kSeparator,
                              cmd::kAbout};

}  // namespace

CommandMenus::CommandMenus(QMenuBar& bar, std::function<void(int)> onCommand) : onCommand_(std::move(onCommand))
{
    // The resource's own labels, English, until LabelMenus runs.
    QMenu* puzzle = AddMenu(bar, QStringLiteral("&Puzzle"));
    AddItems(*puzzle, kPuzzleItemsBeforeRecent);
    recentPictures_ = puzzle->addMenu(LoadText(538, kEnglishOffset));
    AddItems(*recentPictures_, std::array{cmd::kRecentPicturesPlaceholder});
    recentPuzzles_ = puzzle->addMenu(LoadText(539, kEnglishOffset));
    AddItems(*recentPuzzles_, std::array{cmd::kRecentPuzzlesPlaceholder});
    puzzle->addSeparator();
    AddItems(*puzzle, std::array{cmd::kExit});

    QMenu* collection = AddMenu(bar, LoadText(550, kEnglishOffset));
    AddItems(*collection, kCollectionItemsBeforeRecent);
    recentCollections_ = collection->addMenu(LoadText(540, kEnglishOffset));
    AddItems(*recentCollections_, std::array{cmd::kRecentCollectionsPlaceholder});

    AddItems(*AddMenu(bar, LoadText(551, kEnglishOffset)), kOptionsItems);
    AddItems(*AddMenu(bar, LoadText(599, kEnglishOffset)), kHelpItems);

    for (int id : {cmd::kSimpleInterface, cmd::kAdvancedInterface, cmd::kDrawOutline, cmd::kDrawSetOutline})
        actions_[id]->setCheckable(true);
    actions_[cmd::kSimpleInterface]->setChecked(true);
    for (int id : {cmd::kRecentPicturesPlaceholder, cmd::kRecentPuzzlesPlaceholder, cmd::kRecentCollectionsPlaceholder})
        actions_[id]->setEnabled(false);
}

QMenu* CommandMenus::AddMenu(QMenuBar& bar, const QString& title)
{
    QMenu* menu = bar.addMenu(title);
    for (QMenu*& slot : menus_) {
        if (slot == nullptr) {
            slot = menu;
            break;
        }
    }
    return menu;
}

void CommandMenus::AddItems(QMenu& menu, std::span<const int> ids)
{
    for (int id : ids) {
        if (id == kSeparator) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(LoadText(LabelStringOf(id), kEnglishOffset));
        action->setData(id);
        QObject::connect(action, &QAction::triggered, &menu, [this, id] { onCommand_(id); });
        actions_.insert(id, action);
    }
}

void CommandMenus::LabelMenus(int languageOffset)
{
    menus_[1]->setTitle(LoadText(550, languageOffset));
    menus_[2]->setTitle(LoadText(551, languageOffset));
    menus_[3]->setTitle(LoadText(599, languageOffset));
    recentPictures_->setTitle(LoadText(538, languageOffset));
    recentPuzzles_->setTitle(LoadText(539, languageOffset));
    recentCollections_->setTitle(LoadText(540, languageOffset));
    for (int id = cmd::kFirstMenuId; id <= cmd::kLastMenuId; ++id) {
        if (actions_.contains(id) && FindText(LabelStringOf(id) + languageOffset)) SetMenuLabel(id, LabelStringOf(id), languageOffset);
    }
}

void CommandMenus::SetMenuLabel(int id, int stringId, int languageOffset)
{
    if (QAction* a = action(id)) a->setText(LoadText(stringId, languageOffset));
}

void CommandMenus::SetEnabled(int id, bool enabled)
{
    if (QAction* a = action(id)) a->setEnabled(enabled);
}

void CommandMenus::SetChecked(int id, bool checked)
{
    if (QAction* a = action(id)) a->setChecked(checked);
}
