/*
 * Keeps the fixed table that ties a menu item to its label, button and enable rule, and builds the
 * menu bar from it. The rules are plain functions over CommandConditions; the layouts are lists of
 * ids that AddItems looks up in the table to make actions. A chosen action passes its id to
 * onCommand_, so what a command does is decided outside. Actions are kept by id in actions_, which
 * the label, enabled and checked setters share. The constructor has to add the items before it
 * gives them shortcuts and check marks.
 */
#include "shell/command_table.h"

#include "shell/command_states.h"
#include "shell/strings.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The enable rules, by the conditions they read.
bool CollectionOpen(const CommandConditions& c) { return c.collectionOpen; }
// Tests collectionOpen as well, so hasEntries counts for nothing while no collection is open. The
// previous and next rules build on this one and inherit that.
bool HasEntries(const CommandConditions& c) { return c.collectionOpen && c.hasEntries; }
bool HasPrevious(const CommandConditions& c) { return HasEntries(c) && c.hasPrevious; }
bool HasNext(const CommandConditions& c) { return HasEntries(c) && c.hasNext; }
bool Made(const CommandConditions& c) { return c.made; }
// Either source is enough: with no picture loaded, an open collection with one entry still enables
// Make and the two dimension commands.
bool CanMake(const CommandConditions& c) { return c.pictureLoaded || HasEntries(c); }
bool CanOpenSavedPuzzle(const CommandConditions& c) { return c.advanced || c.savedPuzzleExists; }
// The loose piece counts only together with a made puzzle.
bool HasLooseEdgePieces(const CommandConditions& c) { return c.made && c.looseEdgePieceOnBoard; }

// Rows with a rule come first, and their order is the order ComputeCommandStates reports. A
// shorter row takes the defaults of CommandInfo: two values mean no button and no rule, three mean
// a button but no rule.
constexpr CommandInfo kCommands[] = {
    // menu item                          label  button  enabled when
    {cmd::kSaveCollection,                512,   1011,   CollectionOpen},
    {cmd::kAddImage,                      513,   1012,   CollectionOpen},
    {cmd::kRemoveImage,                   514,   1013,   HasEntries},
    {cmd::kUpdateImage,                   515,   1014,   HasEntries},
    {cmd::kPreviousPuzzle,                516,   1015,   HasPrevious},
    {cmd::kNextPuzzle,                    517,   1016,   HasNext},
    {cmd::kSaveCollectionAs,              522,   cmd::kNoButton, CollectionOpen},
    {cmd::kCloseCollection,               523,   cmd::kNoButton, CollectionOpen},
    {cmd::kSavePuzzle,                    503,   1002,   Made},
    {cmd::kPattern,                       519,   1018,   Made},
    {cmd::kSound,                         518,   1017,   Made},
    {cmd::kShufflePieces,                 508,   1007,   Made},
    {cmd::kShowHiddenPieces,              507,   1006,   Made},
    {cmd::kAddTray,                       509,   1008,   Made},
    {cmd::kSavePuzzleAs,                  521,   cmd::kNoButton, Made},
    {cmd::kSetNumberOfPieces,             505,   1004,   CanMake},
    {cmd::kSetSize,                       506,   1005,   CanMake},
    {cmd::kMake,                          504,   1003,   CanMake},
    {cmd::kOpenSavedPuzzle,               502,   1001,   CanOpenSavedPuzzle},
    {cmd::kGatherEdgePieces,              544,   cmd::kNoButton, HasLooseEdgePieces},
    // No rule: always enabled, or grayed by the Simple interface alone.
    {cmd::kOpenImage,                     501,   1000},
    {cmd::kNewCollection,                 510,   1009},
    {cmd::kOpenCollection,                511,   1010},
    {cmd::kExit,                          520,   1019},
    {cmd::kSetAsDefault,                  524},
    {cmd::kResetDefault,                  525},
    {cmd::kSimpleInterface,               526},
    {cmd::kAdvancedInterface,             527},
    {cmd::kReactivateLanguage,            529},
    {cmd::kHelpTopics,                    530,   1020},
    {cmd::kTechnicalSupport,              535},
    {cmd::kContactInformation,            536},
    {cmd::kAbout,                         537},
    {cmd::kRecentPicturesPlaceholder,     538},  // grayed while their list is empty
    {cmd::kRecentPuzzlesPlaceholder,      539},
    {cmd::kRecentCollectionsPlaceholder,  540},
    {cmd::kDrawOutline,                   541},
    {cmd::kDrawSetOutline,                542},
    {cmd::kStatusLine,                    543},
    {cmd::kGuidePicture,                  545},
};

// The first matching row wins, so menu item ids and real button ids must each stay unique in the
// table. The pointer leads into the static table and stays valid for the whole run.
template <typename Matches>
const CommandInfo* FindCommand(Matches matches)
{
    const auto* it = std::find_if(std::begin(kCommands), std::end(kCommands), matches);
    return it == std::end(kCommands) ? nullptr : it;
}

// Can stand among command ids because none of them is 0.
constexpr int kSeparator = 0;

// The layout of each menu; 0 is a separator. The recent-file submenus are placed in code.
constexpr int kPuzzleItemsBeforeRecent[] = {cmd::kOpenImage,    kSeparator,      cmd::kOpenSavedPuzzle, cmd::kSavePuzzle,
                                            cmd::kSavePuzzleAs, kSeparator,      cmd::kMake,            cmd::kSetNumberOfPieces,
                                            cmd::kSetSize,      kSeparator,      cmd::kShowHiddenPieces, cmd::kShufflePieces,
                                            cmd::kAddTray,      cmd::kGatherEdgePieces, kSeparator};
// Ends with a separator because the constructor adds the recent collections submenu right after
// these items.
constexpr int kCollectionItemsBeforeRecent[] = {
    cmd::kNewCollection, cmd::kOpenCollection, cmd::kSaveCollection, cmd::kSaveCollectionAs, cmd::kCloseCollection,
    kSeparator,          cmd::kAddImage,       cmd::kRemoveImage,    cmd::kUpdateImage,      kSeparator,
    cmd::kSetAsDefault,  cmd::kResetDefault,   kSeparator,           cmd::kNextPuzzle,       cmd::kPreviousPuzzle,
    kSeparator};
constexpr int kOptionsItems[] = {cmd::kSimpleInterface, cmd::kAdvancedInterface, kSeparator,          cmd::kSound,
                                 cmd::kPattern,         cmd::kGuidePicture,      kSeparator,          cmd::kDrawOutline,
                                 cmd::kDrawSetOutline,  cmd::kStatusLine,        kSeparator,          cmd::kReactivateLanguage};

// The desktop's usual keys for the commands that have one; Qt shows them beside the items.
constexpr std::pair<int, QKeySequence::StandardKey> kStandardKeys[] = {
    {cmd::kOpenImage, QKeySequence::Open},
    {cmd::kSavePuzzle, QKeySequence::Save},
    {cmd::kHelpTopics, QKeySequence::HelpContents},
    {cmd::kExit, QKeySequence::Quit},
};
constexpr int kHelpItems[] = {cmd::kHelpTopics, kSeparator, cmd::kTechnicalSupport, cmd::kContactInformation, kSeparator,
                              cmd::kAbout};

}  // namespace

std::span<const CommandInfo> Commands() { return kCommands; }

const CommandInfo* CommandOfMenuItem(int menuItem)
{
    return FindCommand([menuItem](const CommandInfo& c) { return c.menuItem == menuItem; });
}

const CommandInfo* CommandOfButton(int button)
{
    // Several rows hold kNoButton; without this test a search for 0 would return the first of
    // them, Save Collection As.
    if (button == cmd::kNoButton) return nullptr;
    return FindCommand([button](const CommandInfo& c) { return c.button == button; });
}

// The order of the AddMenu calls fixes both the place on the bar and the index in menus_: Puzzle
// 0, Collection 1, Options 2, Help 3. LabelMenus relies on those numbers.
CommandMenus::CommandMenus(QMenuBar& bar, std::function<void(int)> onCommand) : onCommand_(std::move(onCommand))
{
    // The resource's own labels, English, until LabelMenus runs.
    QMenu* puzzle = AddMenu(bar, QStringLiteral("&Puzzle"));
    AddItems(*puzzle, kPuzzleItemsBeforeRecent);
    // The submenu's title and the placeholder item inside it share one string, here 538.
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

    // These ids must already have been added, because operator[] on the hash would otherwise
    // insert a null action and the call would go through it. Choosing a checkable item also
    // toggles its mark by itself, before the command runs.
    for (int id : {cmd::kSimpleInterface, cmd::kAdvancedInterface, cmd::kDrawOutline, cmd::kDrawSetOutline,
                   cmd::kGuidePicture, cmd::kStatusLine})
        actions_[id]->setCheckable(true);
    // Given a standard key, setShortcuts takes the whole list of key sequences the platform binds
    // to it, which may be more than one.
    for (const auto& [id, key] : kStandardKeys) actions_[id]->setShortcuts(key);
    actions_[cmd::kSimpleInterface]->setChecked(true);
    for (int id : {cmd::kRecentPicturesPlaceholder, cmd::kRecentPuzzlesPlaceholder, cmd::kRecentCollectionsPlaceholder})
        actions_[id]->setEnabled(false);
}

QMenu* CommandMenus::AddMenu(QMenuBar& bar, const QString& title)
{
    QMenu* menu = bar.addMenu(title);
    // Taken by reference so that the first free slot itself is filled. There are four slots; a
    // fifth menu would appear on the bar but could not be reached through menu().
    for (QMenu*& slot : menus_) {
        if (slot == nullptr) {
            slot = menu;
            break;
        }
    }
    return menu;
}

// Each id other than the separator must have a row in kCommands, as the lookup result is used
// without a null test.
void CommandMenus::AddItems(QMenu& menu, std::span<const int> ids)
{
    for (int id : ids) {
        if (id == kSeparator) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(LoadText(CommandOfMenuItem(id)->label, kEnglishOffset));
        action->setData(id);
        // The lambda holds a plain pointer to this object, so the object must stay at its address
        // for as long as the menus can be used. The connection itself ends with the menu.
        QObject::connect(action, &QAction::triggered, &menu, [this, id] { onCommand_(id); });
        // One action is kept for an id; if an id were laid out twice, the setters would reach only
        // the later action.
        actions_.insert(id, action);
    }
}

// Index 0 is skipped because the Puzzle menu keeps its name.
void CommandMenus::LabelMenus(int languageOffset)
{
    menus_[1]->setTitle(LoadText(550, languageOffset));
    menus_[2]->setTitle(LoadText(551, languageOffset));
    menus_[3]->setTitle(LoadText(599, languageOffset));
    recentPictures_->setTitle(LoadText(538, languageOffset));
    recentPuzzles_->setTitle(LoadText(539, languageOffset));
    recentCollections_->setTitle(LoadText(540, languageOffset));
    // This puts Sound and Pattern back to strings 518 and 519. A caller showing 552 or 553 has to
    // set those labels again afterwards.
    for (const CommandInfo& command : Commands()) {
        // An item with no text in this language keeps the label it already has.
        if (FindText(command.label + languageOffset)) SetMenuLabel(command.menuItem, command.label, languageOffset);
    }
}

// The string is given apart from the id because one item can have several labels: with sound on,
// SoundLabelOf gives 552 for the Sound item instead of its table label 518.
void CommandMenus::SetMenuLabel(int id, int stringId, int languageOffset)
{
    if (QAction* a = action(id)) a->setText(LoadText(stringId, languageOffset));
}

// An id without an action is ignored, since action() returns null for it.
void CommandMenus::SetEnabled(int id, bool enabled)
{
    if (QAction* a = action(id)) a->setEnabled(enabled);
}

void CommandMenus::SetChecked(int id, bool checked)
{
    if (QAction* a = action(id)) a->setChecked(checked);
}
