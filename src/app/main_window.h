#pragma once

#include "app/tray_window.h"
#include "model/puzzle_file.h"
#include "model/source_image.h"
#include "play/carry.h"
#include "play/play_time.h"
#include "play/scroll.h"
#include "shell/help.h"
#include "shell/interface_type.h"
#include "shell/recent_files.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class BoardView;
class CommandMenus;
class DialogHost;
class ProgressWatch;
class GameKeeper;
class WindowPlayHost;

class QScrollBar;
class QTranslator;
class SettingsStore;
class SoundPlayer;
class Toolbar;
class TooltipController;
struct Game;
enum class DimensionsMode;

// The main window: the menu bar, and the client area with the toolbar strip over the board.
// Its constructor runs the start-up sequence and closing runs the shut-down sequence. Every
// menu item and toolbar button arrives as a command of the command table; the enable states
// are recomputed after each one. The time played is taken from `clock`.
class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(Game& game, DialogHost& dialogs, SettingsStore& store, const PlayClock& clock = SteadyPlayClock());
    ~MainWindow() override;

    // A menu command (40001 to 40042, and the recent-file entries).
    void MenuCommand(int id);
    // A toolbar command (1000 to 1020).
    void ToolbarCommand(int buttonId);

    // Whole commands for a file already chosen, as Open Image, Open Saved Puzzle and Open
    // Collection run once their dialog is confirmed: the file joins its recent list, is
    // opened, and the enable states follow.
    void OpenPicture(const QString& path);
    void OpenSavedPuzzle(const QString& path);
    void OpenCollection(const QString& path);

    // Replaces the puzzle in play by the one in a puzzle file: 0 read, 1 another version or
    // empty, 2 cannot be read or its picture was not found (a message tells the player which;
    // the puzzle in play then stays). Only the reading: the recent list and the enable states
    // are OpenSavedPuzzle's.
    int ReadPuzzleFile(const QString& path);
    [[nodiscard]] bool WritePuzzleFile();
    // The bytes of the puzzle in play as a puzzle file, with the time played so far.
    [[nodiscard]] QByteArray PuzzleFileBytes() const;

    [[nodiscard]] BoardView& board() const { return *board_; }
    [[nodiscard]] Toolbar& toolbar() const { return *toolbar_; }
    [[nodiscard]] CommandMenus& menus() const { return *menus_; }
    [[nodiscard]] TooltipController& tooltip() const { return *tooltip_; }
    [[nodiscard]] QScrollBar& horizontalFrameBar() const { return *horizontalBar_; }
    [[nodiscard]] QScrollBar& verticalFrameBar() const { return *verticalBar_; }
    [[nodiscard]] SoundPlayer& sounds() const;
    [[nodiscard]] GameKeeper& keeper() const { return *keeper_; }
    // The help window once it has been opened, else null.
    [[nodiscard]] HelpWindow* helpWindow() const { return help_; }
    // The status line, the time played and the finish of the puzzle in play.
    [[nodiscard]] ProgressWatch& progress() const { return *progress_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What a menu item or its toolbar button runs (the table is in main_window.cpp).
    using Handler = void (*)(MainWindow&);
    struct CommandHandler;
    static const CommandHandler kHandlers[];
    [[nodiscard]] static const CommandHandler* HandlerOf(int menuItem);
    // The toolbar's steps around a command: the tooltip starts afresh, then the command
    // runs, then the enable states are recomputed.
    void RunAsButton(const std::function<void()>& command);
    void OpenChosenFile(RecentKind kind, const QString& path);
    // Opens a file of a kind without touching its recent list or the enable states; false when
    // it could not be opened (the player has been told).
    bool OpenFileOf(RecentKind kind, const QString& path);

    enum class CollectionState { Open, Closed };
    enum class SoundToggle { Keep, Flip };

    // start_up.cpp
    void StartUp();
    void LoadQtTranslations();
    void ReadDefaultCollection();
    void ReadOutlineOptions();
    void ShutDown();

    void CreateToolbar();
    void PlaceBoard();
    void CreateFrameScrollBars();
    void ConnectFrameScrollBar(QScrollBar& bar, ScrollAxis axis);
    void TrayScrolled(PieceWindow& view, Qt::Orientation orientation, int action);
    // The board's client area took a new size: its layout follows.
    void BoardResized();
    // One action of a holder's scroll bar: the view scrolls as the bar asks.
    void ScrollHolder(Holder& holder, QScrollBar& bar, ScrollAxis axis, int action);
    void CreateTrayHooks();

    void UpdateCommandStates();
    void SetCommandEnabled(int button, int menuItem, bool enabled);
    void SetInterfaceType(InterfaceType type);
    void ToggleOutline(int command);
    void ShowStatusLine(bool shown);
    void UpdateSoundLabel(SoundToggle toggle);
    void MakeCommand();
    // Opens a new tray below the preview; null when no puzzle is made.
    Tray* AddTray();
    void PatternCommand();
    void ShowHelp(int topic);
    [[nodiscard]] QString TooltipText(int buttonId) const;
    [[nodiscard]] PlayContext Context();

    // play_input.cpp
    // A left press over a holder's window, and the button let go anywhere (global coordinates).
    // One step of play by the pointer or a key, then what follows every step: the status line,
    // the keeper of the game and, after a put-down, the commands' states.
    void PlayStep(const std::function<void(PlayContext&)>& step);
    void PressIn(Holder& holder, QPoint at);
    void ReleasedAt(QPoint global);
    // The holder whose client area lies under a point and the point in its coordinates: the
    // topmost tray there, else the board; null over a tray's caption or border and beyond the
    // board.
    [[nodiscard]] Holder* HolderUnder(QPoint global, QPoint& local);
    void CreatePlayKeys();
    void GatherEdgePiecesCommand();
    void ToggleGuidePicture();
    void RememberPieceStyle(PieceStyle style);
    void ReadPlayOptions();

    // recent_menus.cpp
    void LoadRecentLists();
    void RebuildRecentMenus();
    [[nodiscard]] RecentList& RecentListOf(RecentKind kind);
    void ShowRecentList(RecentKind kind);
    void AddRecentFile(RecentKind kind, const QString& path);
    bool OpenRecentEntry(int id);

    // pictures.cpp
    void OpenImageCommand();
    // Opens a picture and asks the puzzle's size and pieces; false when it cannot be read.
    bool OpenPictureFile(const QString& path);
    // Loads a picture as opening one does, without the size dialogs; false when unreadable.
    // `puzzleSize`, where known, is the size of the puzzle cut next (SourceImage::LoadPicture).
    LoadResult LoadPictureQuietly(const QString& path, QSize puzzleSize = {});
    // Tells the player why a picture did not open: the resources message or the path.
    void ReportUnreadablePicture(LoadResult result, const QString& path);
    // Loads the picture a puzzle file or a collection entry names. One that is not there is
    // looked for under its own name beside each of `besideFiles`; failing that the player is
    // told and may find it with the picture dialog. Answers the path loaded, or nothing when
    // no picture was loaded (then nothing has changed).
    [[nodiscard]] std::optional<QString> LoadPictureNamedBy(const QString& named, const QStringList& besideFiles,
                                                            QSize puzzleSize = {});
    void RunDimensions(DimensionsMode mode);

    // collections.cpp
    // Shows the current entry ready for Make; false when its picture could not be found (the
    // puzzle in play and the picture held then stay).
    bool ShowCurrentEntry();
    enum class CollectionStep { Previous, Next };
    void StepThroughCollection(CollectionStep step);
    bool OpenCollectionFile(const QString& path);
    void ResetCollection(CollectionState after);
    void OpenCollectionCommand();
    void SaveCollectionCommand();
    void SaveCollectionAsCommand();
    void AddImageCommand();
    void UpdateImageCommand();
    void SetAsDefaultCommand();
    void SetDefaultCollection(const QString& path);

    // keeping.cpp
    // Before a command: false when it throws away a changed puzzle the player will not let go.
    [[nodiscard]] bool MayRun(int menuItem);
    // After it: a command that changes the puzzle counts as play.
    void Ran(int menuItem);
    // Asks Save, Don't Save or Cancel when the puzzle in play has changed; true when it may go.
    [[nodiscard]] bool MayDiscardPuzzle();
    void OfferResume();

    // puzzle_files.cpp
    void OpenSavedPuzzleCommand();
    void SavePuzzleCommand();
    void SavePuzzleAsCommand();
    // The steps of reading a puzzle file: the file checked whole (a refusal is shown and its
    // status given), the puzzle cut from its header, its trays' windows, the redraw at the end.
    [[nodiscard]] std::optional<ParsedPuzzleFile> ParsePuzzleFileAt(const QString& path, int& status);
    bool CutPuzzleOfFile(const ParsedPuzzleFile& parsed, Point frameOrigin);
    // Where the file's frame lies on this board: where the file has it when it fits the board,
    // else where this window lays frames out.
    [[nodiscard]] Point FrameOriginOnBoard(const PuzzleFileHeader& header) const;
    void OpenTrayWindowOf(Tray& tray, const TrayFileRecord& record);
    void BringBackScrollBars(Tray& tray, const TrayFrame& frame, const TrayFileRecord& record);
    void RedrawReadPuzzle();
    // The Simple interface's puzzle file: the puzzle's own name, else the automatic name for
    // the picture last loaded.
    [[nodiscard]] QString SimplePuzzleFileName() const;
    [[nodiscard]] bool SavedPuzzleExists() const;

    Game& game_;
    DialogHost& dialogs_;
    SettingsStore& store_;
    BoardView* board_ = nullptr;
    Toolbar* toolbar_ = nullptr;
    std::unique_ptr<CommandMenus> menus_;
    std::unique_ptr<TooltipController> tooltip_;
    std::unique_ptr<WindowPlayHost> playHost_;
    std::unique_ptr<ProgressWatch> progress_;
    std::unique_ptr<GameKeeper> keeper_;
    QScrollBar* horizontalBar_ = nullptr;
    QScrollBar* verticalBar_ = nullptr;
    TrayHooks trayHooks_;
    QPointer<HelpWindow> help_;
    std::unique_ptr<QTranslator> qtTranslations_;
    bool shutDown_ = false;
};
