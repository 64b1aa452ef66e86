/*
 * Joins the board, toolbar, menus and tray windows to the game state and routes input to the play
 * code and the command handlers. A menu or toolbar command first puts down a carried piece, then
 * passes MayRun(), which can stop it to protect a changed puzzle; its row in kHandlers runs, and
 * Ran() reports a change to the keeper. RunAsButton() wraps most commands so that tooltip,
 * progress and enable states follow the result. Scrolling of the frame and of the trays meets in
 * ScrollHolder(). Settings and flags live in the shared ShellState, which the widgets are made to
 * match.
 */
#include "app/main_window.h"

#include "app/board_layout.h"
#include "app/board_view.h"
#include "app/game.h"
#include "app/game_keeper.h"
#include "app/make.h"
#include "app/play_host.h"
#include "app/progress_watch.h"
#include "app/scroll_bars.h"
#include "model/dimensions.h"
#include "play/board_commands.h"
#include "play/carry.h"
#include "play/edge_pieces.h"
#include "play/scroll.h"
#include "shell/about_dialog.h"
#include "shell/artwork.h"
#include "shell/command_states.h"
#include "shell/command_table.h"
#include "shell/dialogs.h"
#include "shell/help.h"
#include "shell/settings_store.h"
#include "shell/strings.h"
#include "shell/toolbar.h"
#include "shell/tooltip.h"
#include "model/tray_contents.h"
#include "app/tray_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTranslator>

#include <optional>

namespace {

// Every command shows the wait cursor while it runs and gives back the one before.
class WaitCursor {
public:
    // Qt keeps override cursors on a stack, so scopes may nest, as when a file command calls
    // OpenChosenFile(). Each push needs exactly one pop; a copy would pop twice, hence no copying.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Around every command: a piece still in the air is put down where it lies, then the wait
// cursor shows until the command ends.
class CommandScope {
public:
    // The wait cursor is an optional so that it can start inside the body, after the put-down. A
    // plain member would be built before the body and show the wait cursor too early.
    explicit CommandScope(PlayContext play)
    {
        PutDownWhereItLies(play);
        wait_.emplace();
    }

private:
    std::optional<WaitCursor> wait_;
};

// What a menu item runs around its handler: Button, the toolbar's steps, as its button does;
// ThenStates, the enable states recomputed after it (Make); None, nothing (the handlers of this
// kind that change a condition recompute the states themselves).
enum class MenuSteps { Button, ThenStates, None };

// For the rows of the handler table.
using W = MainWindow;
using enum MenuSteps;

}  // namespace

// HandlerOf() finds a row by `menuItem`. `menuSteps` counts for the menu alone: ToolbarCommand()
// runs the handler inside the button's steps whatever the row says.
struct MainWindow::CommandHandler {
    int menuItem;
    Handler run;
    MenuSteps menuSteps;
};

// One row a menu item that does something; the placeholders of the recent lists have none.
const MainWindow::CommandHandler MainWindow::kHandlers[] = {
    {cmd::kOpenImage, [](W& w) { w.OpenImageCommand(); }, Button},
    {cmd::kOpenSavedPuzzle, [](W& w) { w.OpenSavedPuzzleCommand(); }, Button},
    {cmd::kSavePuzzle, [](W& w) { w.SavePuzzleCommand(); }, Button},
    {cmd::kMake, [](W& w) { w.MakeCommand(); }, ThenStates},
    {cmd::kSetNumberOfPieces, [](W& w) { w.RunDimensions(DimensionsMode::Pieces); }, Button},
    {cmd::kSetSize, [](W& w) { w.RunDimensions(DimensionsMode::Size); }, Button},
    {cmd::kShowHiddenPieces, [](W& w) { ShowHiddenPieces(w.game_.puzzle); }, Button},
    {cmd::kShufflePieces, [](W& w) { ShufflePieces(w.game_.puzzle); }, Button},
    {cmd::kAddTray, [](W& w) { w.AddTray(); }, Button},
    {cmd::kNewCollection, [](W& w) { w.ResetCollection(CollectionState::Open); }, Button},
    {cmd::kOpenCollection, [](W& w) { w.OpenCollectionCommand(); }, Button},
    {cmd::kSaveCollection, [](W& w) { w.SaveCollectionCommand(); }, Button},
    {cmd::kAddImage, [](W& w) { w.AddImageCommand(); }, Button},
    {cmd::kRemoveImage,
     [](W& w) {
         w.game_.collection.RemoveCurrent();
         // The removal may leave another entry as the current one, or none, so the display is
         // brought up to date after it.
         w.ShowCurrentEntry();
     },
     Button},
    {cmd::kUpdateImage, [](W& w) { w.UpdateImageCommand(); }, Button},
    {cmd::kPreviousPuzzle, [](W& w) { w.StepThroughCollection(CollectionStep::Previous); }, Button},
    {cmd::kNextPuzzle, [](W& w) { w.StepThroughCollection(CollectionStep::Next); }, Button},
    {cmd::kSound, [](W& w) { w.UpdateSoundLabel(SoundToggle::Flip); }, None},
    {cmd::kPattern, [](W& w) { w.PatternCommand(); }, Button},
    {cmd::kExit, [](W& w) { w.close(); }, None},
    {cmd::kSavePuzzleAs, [](W& w) { w.SavePuzzleAsCommand(); }, None},
    {cmd::kSaveCollectionAs, [](W& w) { w.SaveCollectionAsCommand(); }, None},
    {cmd::kCloseCollection, [](W& w) { w.ResetCollection(CollectionState::Closed); }, None},
    {cmd::kSetAsDefault, [](W& w) { w.SetAsDefaultCommand(); }, None},
    {cmd::kResetDefault, [](W& w) { w.SetDefaultCollection(QString()); }, None},
    {cmd::kSimpleInterface, [](W& w) { w.SetInterfaceType(InterfaceType::Simple); }, None},
    {cmd::kAdvancedInterface, [](W& w) { w.SetInterfaceType(InterfaceType::Advanced); }, None},
    {cmd::kReactivateLanguage,
     [](W& w) { w.store_.WriteText(SettingsKey::Options, QString(kSuppressLanguageDialogValue), QStringLiteral("0")); },
     None},
    {cmd::kHelpTopics, [](W& w) { w.ShowHelp(kHelpContents); }, None},
    {cmd::kTechnicalSupport, [](W& w) { w.ShowHelp(kTechnicalSupport); }, None},
    {cmd::kContactInformation, [](W& w) { w.ShowHelp(kContactInformation); }, None},
    {cmd::kAbout,
     [](W& w) {
         const ShellState& shell = w.game_.shell;
         RunAboutDialog(w.dialogs_, &w, shell.programName, shell.versionText, shell.languageOffset);
     },
     None},
    {cmd::kDrawOutline, [](W& w) { w.ToggleOutline(cmd::kDrawOutline); }, None},
    {cmd::kDrawSetOutline, [](W& w) { w.ToggleOutline(cmd::kDrawSetOutline); }, None},
    {cmd::kGatherEdgePieces, [](W& w) { w.GatherEdgePiecesCommand(); }, ThenStates},
    {cmd::kGuidePicture, [](W& w) { w.ToggleGuidePicture(); }, None},
    {cmd::kStatusLine, [](W& w) { w.ShowStatusLine(!w.progress_->statusLineShown()); }, None},
};

// Searches the table in order and returns the first match. Null is a normal answer: MenuCommand()
// takes it for a recent-file entry, and ToolbarCommand() then runs the button's steps with no
// handler inside.
const MainWindow::CommandHandler* MainWindow::HandlerOf(int menuItem)
{
    for (const CommandHandler& handler : kHandlers) {
        if (handler.menuItem == menuItem) return &handler;
    }
    return nullptr;
}

// The order of the steps matters. The board exists before anything that is laid on it, the
// progress line takes its room before the first layout, and the start-up runs before the board's
// resizes are followed.
MainWindow::MainWindow(Game& game, DialogHost& dialogs, SettingsStore& store, const PlayClock& clock)
    : game_(game), dialogs_(dialogs), store_(store)
{
    LoadArtwork();
    setObjectName(QStringLiteral("mainWindow"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/program.svg")));
    ShellState& shell = game_.shell;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Two sizes are kept: the whole screen, from which PlaceBoard() derives the toolbar's width
    // and the frame's view, and the area left free by panels, which becomes the window's size.
    shell.screenWidth = screen->geometry().width();
    shell.screenHeight = screen->geometry().height();
    shell.windowWidth = screen->availableGeometry().width();
    shell.windowHeight = screen->availableGeometry().height();
    // Full size on its screen even where no window manager maximises it.
    setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);

    board_ = new BoardView(game_, this);
    setCentralWidget(board_);
    connect(board_, &BoardView::clicked, this, [this](QPoint at) { PressIn(game_.puzzle.board, at); });
    connect(board_, &BoardView::released, this, [this](QPoint global) { ReleasedAt(global); });
    connect(board_, &BoardView::pointerMoved, this, [this](QPoint at) {
        PlayContext play = Context();
        MouseMoveAt(play, game_.puzzle.board, at.x(), at.y());
    });
    menus_ = std::make_unique<CommandMenus>(*menuBar(), [this](int id) { MenuCommand(id); });
    // With tracking on, moves without a pressed button are reported too; eventFilter() uses them
    // to reset the tooltip.
    menuBar()->setMouseTracking(true);
    menuBar()->installEventFilter(this);
    CreatePlayKeys();
    // Below the board from the start, so the first layout already leaves it its room.
    progress_ = std::make_unique<ProgressWatch>(game_, dialogs_, *this, clock);
    // Applies the pending layout now, since the window is not shown yet. The board then has a real
    // size for the start-up code that measures it.
    layout()->activate();
    StartUp();
    // From now on the board's layout follows the client area the window really has.
    connect(board_, &BoardView::resized, this, [this] { BoardResized(); });
}

void MainWindow::BoardResized()
{
    // A resize can still arrive while the window is being taken down, when there is no layout left
    // to keep.
    if (shutDown_) return;
    const int thickness = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // A true result is passed to the keeper as a change of the puzzle, so it counts as unsaved
    // from then on.
    if (LayOutBoard(game_, {horizontalBar_, verticalBar_}, board_->size(), thickness)) keeper_->Changed();
    // A piece carried meanwhile goes on where it was, over the board drawn anew.
    PlayContext play = Context();
    // The shift is empty because the holder was not scrolled; the carry is just taken up again on
    // the new drawing.
    ResumeCarryAfterScroll(play, game_.puzzle.board, {});
}

// An accepted close has run ShutDown() already, so it has to stand a second call. A run that ends
// without a close event reaches it here for the first time.
MainWindow::~MainWindow() { ShutDown(); }

void MainWindow::CreateToolbar()
{
    // The toolbar is a child of the board, so it lies over the board and its coordinates are the
    // board's.
    toolbar_ = new Toolbar(board_);
    tooltip_ = std::make_unique<TooltipController>(*board_, [this](int id) { return TooltipText(id); });
    toolbar_->SetTooltip(tooltip_.get());
    // A first layout so that the toolbar has its buttons; SetInterfaceType() lays it out again for
    // the type in use.
    toolbar_->LayoutToolbar(InterfaceType::Simple);
    connect(toolbar_, &Toolbar::commandChosen, this, [this](int id) { ToolbarCommand(id); });
}

// Works out where the toolbar, the board and the frame's view lie and stores it in the shell. It
// needs the toolbar and the screen sizes, and CreateFrameScrollBars() reads its results, so it has
// to run between the two.
void MainWindow::PlaceBoard()
{
    ShellState& shell = game_.shell;
    toolbar_->setGeometry(0, 0, shell.screenWidth, Toolbar::kButtonSize);
    toolbar_->raise();
    // QRect's bottom() is the last row inside, one less than top plus height. A toolbar 40 high at
    // 0 has bottom() 39, so toolbarBottom is 40 and boardTop 41.
    const int toolbarBottom = toolbar_->geometry().bottom() + 1;
    shell.boardRect = {0, toolbarBottom, shell.windowWidth, shell.windowHeight};
    shell.boardLeft = 0;
    shell.boardTop = toolbarBottom + 1;
    // The view takes four fifths of the whole screen, cut to whole pixels: 1920 by 1080 gives 1536
    // by 864.
    shell.frameViewWidth = static_cast<int>(shell.screenWidth * 0.8);
    shell.frameViewHeight = static_cast<int>(shell.screenHeight * 0.8);
    // Called last, as it is handed the shell with the values set above.
    const Point origin = FrameOriginIn(shell, board_->size());
    shell.frameOriginX = origin.x;
    shell.frameOriginY = origin.y;
}

void MainWindow::CreateFrameScrollBars()
{
    const ShellState& shell = game_.shell;
    const int thickness = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Each bar lies along the bottom or right edge of the frame's view.
    horizontalBar_ = new QScrollBar(Qt::Horizontal, board_);
    horizontalBar_->setObjectName(QStringLiteral("horizontalFrameBar"));
    // Both bars stop one thickness short so that they do not overlap in the corner. With a view of
    // 1536 by 864 and a thickness of 16, this bar starts 848 below the origin and is 1520 long;
    // the vertical one starts 1520 to the right and is 848 long.
    horizontalBar_->setGeometry(shell.frameOriginX, shell.frameOriginY + shell.frameViewHeight - thickness,
                                shell.frameViewWidth - thickness, thickness);
    horizontalBar_->hide();
    verticalBar_ = new QScrollBar(Qt::Vertical, board_);
    verticalBar_->setObjectName(QStringLiteral("verticalFrameBar"));
    verticalBar_->setGeometry(shell.frameOriginX + shell.frameViewWidth - thickness, shell.frameOriginY, thickness,
                              shell.frameViewHeight - thickness);
    verticalBar_->hide();
    ConnectFrameScrollBar(*horizontalBar_, ScrollAxis::Horizontal);
    ConnectFrameScrollBar(*verticalBar_, ScrollAxis::Vertical);
}

void MainWindow::ConnectFrameScrollBar(QScrollBar& bar, ScrollAxis axis)
{
    // Without tracking the bar holds back its value until the thumb is let go. During a drag the
    // new place is therefore found in sliderPosition(), not in value().
    bar.setTracking(false);
    // The captured reference to the bar cannot outlive it, because Qt drops the connections when
    // the sending bar is destroyed.
    auto scroll = [this, &bar, axis](int action) { ScrollHolder(game_.puzzle.board, bar, axis, action); };
    connect(&bar, &QScrollBar::actionTriggered, this, scroll);
    // The release signal carries no action, so kThumbReleased stands in for one and both signals
    // take the same path.
    connect(&bar, &QScrollBar::sliderReleased, this, [scroll] { scroll(kThumbReleased); });
}

// The one path for scrolling, used by the frame's bars with the board as holder and by
// TrayScrolled() with a tray. HandleScroll() moves the contents and returns by how much, and that
// shift keeps a carried piece in step.
void MainWindow::ScrollHolder(Holder& holder, QScrollBar& bar, ScrollAxis axis, int action)
{
    WaitCursor wait;
    BarControl control(bar);
    // When actionTriggered is sent, Qt has moved sliderPosition() but not yet value(), so the
    // slider's position is the one that tells where the action leads.
    const Point shift = HandleScroll(game_.puzzle, control, holder, axis, RequestOf(bar, action), bar.sliderPosition());
    // A piece carried meanwhile goes on under the pointer, leaving nothing behind.
    PlayContext play = Context();
    ResumeCarryAfterScroll(play, holder, shift);
}

// Fills the callbacks that CreateTrayWindow() gets from AddTray(). A tray's window knows only
// itself, so these turn it into the tray record and reach the play code, the tooltip and the
// keeper. They have to be set before a tray is created with them.
void MainWindow::CreateTrayHooks()
{
    // The look-up also makes the found tray the puzzle's current one, which the press then uses.
    // It gives 0 when no tray has this window, and the click is dropped.
    trayHooks_.clicked = [this](PieceWindow& view, QPoint at) {
        if (FindTrayByWindow(game_.puzzle, &view, CursorMove::Yes) == 0) return;
        // The client widget lies two levels inside the tray's frame. The frame is what has to be
        // raised above the other trays.
        if (const QWidget* client = ClientWidgetOf(view)) client->parentWidget()->parentWidget()->raise();
        PressIn(*game_.puzzle.currentTray, at);
    };
    trayHooks_.released = [this](QPoint global) { ReleasedAt(global); };
    trayHooks_.pointerMoved = [this](PieceWindow& view, QPoint at) {
        if (FindTrayByWindow(game_.puzzle, &view, CursorMove::Yes) == 0) return;
        PlayContext play = Context();
        MouseMoveAt(play, *game_.puzzle.currentTray, at.x(), at.y());
    };
    trayHooks_.scrolled = [this](PieceWindow& view, Qt::Orientation orientation, int action) {
        TrayScrolled(view, orientation, action);
    };
    trayHooks_.pointerOverFrame = [this] { tooltip_->ToolbarMove(true); };
    trayHooks_.carrying = [this] { return game_.play.carrying; };
    trayHooks_.icon = QIcon(QStringLiteral(":/icons/button_1008.svg"));
    // Asked for at the time of use, so the answer follows the toolbar's geometry at that moment.
    trayHooks_.toolbarBottom = [this] { return toolbar_->geometry().bottom() + 1; };
    trayHooks_.changed = [this] { keeper_->Changed(); };
}

void MainWindow::TrayScrolled(PieceWindow& view, Qt::Orientation orientation, int action)
{
    Puzzle& puzzle = game_.puzzle;
    // PieceWindow is not itself a scroll area, so the cast looks for that side of the object. It
    // gives null if there is none, which has to be tested before the bars are fetched.
    auto* area = dynamic_cast<QAbstractScrollArea*>(&view);
    if (FindTrayByWindow(puzzle, &view, CursorMove::Yes) == 0 || area == nullptr) return;
    const bool horizontal = orientation == Qt::Horizontal;
    QScrollBar& bar = horizontal ? *area->horizontalScrollBar() : *area->verticalScrollBar();
    ScrollHolder(*puzzle.currentTray, bar, horizontal ? ScrollAxis::Horizontal : ScrollAxis::Vertical, action);
}

// Events can arrive before CreateToolbar() has made the tooltip, hence the test of the pointer.
bool MainWindow::event(QEvent* event)
{
    // The pointer went over the window's frame: the tooltip starts afresh.
    if (event->type() == QEvent::Leave && tooltip_) tooltip_->Reset();
    return QMainWindow::event(event);
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    const bool activity = event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowStateChange;
    // The constructor changes the window's state before it makes progress_, so a state change can
    // come while the pointer is still null. An active but minimized window does not count as
    // playing.
    if (activity && progress_) progress_->SetWindowPlaying(isActiveWindow() && !isMinimized());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == menuBar() && event->type() == QEvent::MouseMove && tooltip_) tooltip_->Reset();
    // The filter just watches: the event goes on to the menu bar unless the base class stops it.
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // After a shutdown there is no game left to ask about, so a further close goes straight
    // through.
    if (!shutDown_) {
        CommandScope scope(Context());
        // Comes after the scope's put-down and before the question. A piece moved by that put-down
        // is then counted as a change, and the player is asked about it.
        keeper_->AfterPlay(game_.play);
        if (!MayDiscardPuzzle()) {
            // An ignored close event leaves the window open and the game as it is, the put-down
            // included.
            event->ignore();
            return;
        }
    }
    // Reached when there is nothing to lose, or when the player has saved or chosen to discard.
    ShutDown();
    event->accept();
}

void MainWindow::MenuCommand(int id)
{
    CommandScope scope(Context());
    // Has to follow the scope, because it tells the keeper about the piece just put down. False
    // means that the player kept the puzzle, and the command is dropped without any of its steps.
    if (!MayRun(id)) return;
    const CommandHandler* handler = HandlerOf(id);
    if (handler == nullptr) {
        // A recent-file entry opens its file; then the toolbar's steps run, as for every item
        // with a button.
        OpenRecentEntry(id);
        // The empty function makes RunAsButton() do the steps around a command with nothing
        // between them.
        RunAsButton({});
        return;
    }
    switch (handler->menuSteps) {
    case MenuSteps::Button: RunAsButton([&] { handler->run(*this); }); break;
    case MenuSteps::ThenStates:
        // The states are computed from the game as the handler leaves it, so they follow the
        // handler.
        handler->run(*this);
        UpdateCommandStates();
        break;
    case MenuSteps::None: handler->run(*this); break;
    }
    // Reported after the handler, and from the kind of command rather than from its outcome.
    Ran(id);
}

void MainWindow::ToolbarCommand(int buttonId)
{
    CommandScope scope(Context());
    const CommandInfo* command = CommandOfButton(buttonId);
    // A button without a command goes on as menu item 0, so the shared steps below need no special
    // case.
    const int menuItem = command != nullptr ? command->menuItem : 0;
    if (!MayRun(menuItem)) return;
    const CommandHandler* handler = HandlerOf(menuItem);
    RunAsButton([&] {
        if (handler != nullptr) handler->run(*this);
    });
    Ran(menuItem);
}

// Hides the old tooltip first, as its text may no longer fit after the command. Progress and
// enable states come last because they are read from the result. An empty function is allowed.
void MainWindow::RunAsButton(const std::function<void()>& command)
{
    tooltip_->Reset();
    if (command) command();
    progress_->PlayChanged();
    UpdateCommandStates();
}

void MainWindow::OpenPicture(const QString& path) { OpenChosenFile(RecentKind::Pictures, path); }

void MainWindow::OpenSavedPuzzle(const QString& path) { OpenChosenFile(RecentKind::Puzzles, path); }

void MainWindow::OpenCollection(const QString& path) { OpenChosenFile(RecentKind::Collections, path); }

void MainWindow::OpenChosenFile(RecentKind kind, const QString& path)
{
    // Called from a file command too, inside that command's own steps; running them twice
    // changes nothing.
    CommandScope scope(Context());
    // The file is opened inside the steps, so the enable states are refreshed after a failure as
    // well.
    RunAsButton([&] {
        // Only a file that opened joins its list: one that failed would be offered again.
        if (OpenFileOf(kind, path)) AddRecentFile(kind, path);
    });
}

bool MainWindow::OpenFileOf(RecentKind kind, const QString& path)
{
    switch (kind) {
    case RecentKind::Pictures: return OpenPictureFile(path);
    // ReadPuzzleFile() answers 0 for success, so it is compared here to give the true that the
    // other kinds return.
    case RecentKind::Puzzles: return ReadPuzzleFile(path) == 0;
    // Collections leave the switch for the return below, so the function ends with a value on
    // every path.
    case RecentKind::Collections: break;
    }
    return OpenCollectionFile(path);
}

void MainWindow::MakeCommand()
{
    // When Make() returns false, the progress and the keeper's record stay with the puzzle they
    // belong to. After a new puzzle the keeper starts clean, since nothing has been moved yet.
    if (Make(game_, *board_, {horizontalBar_, verticalBar_}, dialogs_, this)) {
        progress_->NewPuzzle({});
        keeper_->Clean();
    }
    // The menu says "Hide Pattern" while it is shown: a new frame shows it at once.
    // So does the guide picture when it is on.
    if (game_.puzzle.made && FrameBackgroundScrolls(game_.puzzle)) RefreshPattern(game_.puzzle, PatternToggle::Keep);
}

// Adds the tray's record to the puzzle, then a window for it, and returns the tray, or null when
// no puzzle is made. With a preview at height 50 that is 200 high and a board showing 900, the
// tray starts at 250 and is 650 high.
Tray* MainWindow::AddTray()
{
    Puzzle& puzzle = game_.puzzle;
    if (!puzzle.made) return nullptr;
    Tray& tray = puzzle.AddTrayRecord(0);
    // Every new tray opens below the preview, as wide as it, down to the board's bottom.
    const Rect place = Rect::fromSize(puzzle.previewX, puzzle.previewY + puzzle.previewHeight, puzzle.previewWidth,
                                      puzzle.board.visibleHeight - puzzle.previewY - puzzle.previewHeight);
    CreateTrayWindow(puzzle, tray, trayHooks_, *board_, place, game_.shell.languageOffset);
    return &tray;
}

void MainWindow::PatternCommand()
{
    if (!game_.puzzle.made) return;
    RefreshPattern(game_.puzzle, PatternToggle::Flip);
    // Read after the flip, so the label names what the next choice will do.
    menus_->SetMenuLabel(cmd::kPattern, PatternLabelOf(game_.puzzle.patternShown), game_.shell.languageOffset);
}

// Gathers the facts on which commands depend and lets ComputeCommandStates() decide from them. It
// changes no game state, so it can be run again at any time once the toolbar and menus exist.
void MainWindow::UpdateCommandStates()
{
    const ShellState& shell = game_.shell;
    CommandConditions conditions;
    conditions.collectionOpen = shell.collectionOpen;
    conditions.hasEntries = game_.collection.count() > 0;
    conditions.hasPrevious = game_.collection.hasPrevious();
    conditions.hasNext = game_.collection.hasNext();
    conditions.made = game_.puzzle.made;
    conditions.pictureLoaded = shell.pictureLoaded;
    conditions.advanced = shell.interfaceType == InterfaceType::Advanced;
    // The look-up is skipped in the advanced interface, where the condition is false whether or
    // not there is such a puzzle.
    conditions.savedPuzzleExists = !conditions.advanced && SavedPuzzleExists();
    // The pieces are searched after `made` is known to be true; without a puzzle the condition is
    // false at once.
    conditions.looseEdgePieceOnBoard = conditions.made && !LooseEdgePiecesOnBoard(game_.puzzle).empty();
    for (const CommandState& state : ComputeCommandStates(conditions))
        SetCommandEnabled(state.button, state.menuItem, state.enabled);
    toolbar_->update();
}

void MainWindow::SetCommandEnabled(int button, int menuItem, bool enabled)
{
    // Commands found in the menu alone carry kNoButton, and for them just the menu item is set.
    if (button != cmd::kNoButton) toolbar_->SetCommandEnabled(button, enabled);
    menus_->SetEnabled(menuItem, enabled);
}

void MainWindow::SetInterfaceType(InterfaceType type)
{
    ShellState& shell = game_.shell;
    shell.interfaceType = type;
    const bool advanced = type == InterfaceType::Advanced;
    menus_->SetChecked(cmd::kSimpleInterface, !advanced);
    menus_->SetChecked(cmd::kAdvancedInterface, advanced);
    toolbar_->LayoutToolbar(type);
    // These items follow the interface type alone. UpdateCommandStates() runs after them, so an
    // item that both of them set ends with the state computed there.
    for (int id : InterfaceRuleItems()) menus_->SetEnabled(id, advanced);
    UpdateCommandStates();
    store_.WriteNumber(SettingsKey::Options, QString(kInterfaceTypeValue), StoredNumberOf(type));
}

void MainWindow::ToggleOutline(int command)
{
    ShellState& shell = game_.shell;
    // The reference picks the flag that the rest of the function works on. Anything but
    // kDrawOutline means the set outline, so a third outline command would need its own case.
    bool& flag = command == cmd::kDrawOutline ? shell.drawOutline : shell.drawSetOutline;
    flag = !flag;
    menus_->SetChecked(command, flag);
    // Without a puzzle the flags just wait in the shell.
    if (game_.puzzle.made) SetOutlineOptions(game_.puzzle, {shell.drawOutline, shell.drawSetOutline});
}

void MainWindow::ShowStatusLine(bool shown)
{
    // The line, the menu's check mark and the stored option are set together from `shown`, so they
    // cannot drift apart. The menu command passes the opposite of what is shown now.
    progress_->SetStatusLineShown(shown);
    menus_->SetChecked(cmd::kStatusLine, shown);
    store_.WriteNumber(SettingsKey::Options, QString(kStatusLineValue), shown ? 1 : 0);
}

void MainWindow::UpdateSoundLabel(SoundToggle toggle)
{
    ShellState& shell = game_.shell;
    // Any other value of `toggle` leaves the sound alone and just writes the label for the present
    // state.
    if (toggle == SoundToggle::Flip) shell.soundOn = !shell.soundOn;
    menus_->SetMenuLabel(cmd::kSound, SoundLabelOf(shell.soundOn), shell.languageOffset);
}

QString MainWindow::TooltipText(int buttonId) const
{
    // Built on request, because the text for a button can depend on whether the sound is on and
    // the pattern shown.
    return LoadText(TooltipStringId(buttonId, game_.shell.soundOn, game_.puzzle.patternShown), game_.shell.languageOffset);
}

// Made afresh for each use from the game and the play host. It dereferences playHost_, so the host
// must exist before the first command or pointer event.
PlayContext MainWindow::Context() { return {game_.puzzle, game_.play, *playHost_}; }

SoundPlayer& MainWindow::sounds() const { return playHost_->sounds(); }

void MainWindow::ShowHelp(int topic)
{
    // The window is made at the first request and used again while help_ is set, so a fault in the
    // help file is told when it is made, not at each topic. The window opens after the message all
    // the same.
    if (!help_) {
        help_ = new HelpWindow(game_.shell.languageIndex, game_.shell.helpFilePath, this);
        if (help_->pageFault() != HelpFileFault::None)
            ShowMessage(dialogs_, this, game_.shell.languageOffset, help_->pageFault() == HelpFileFault::TooLarge ? 61 : 62,
                        5, MessageButtons::Ok, MessageIcon::None, game_.shell.helpFilePath);
    }
    // The contents page has a call of its own; other values are passed on as topics.
    if (topic == kHelpContents)
        help_->ShowContents();
    else
        help_->ShowTopic(topic);
}
