// The main window's puzzle-file commands: open, save and save as, in both interfaces, and
// reading a puzzle file back into play.

#include "app/board_view.h"
#include "app/game.h"
#include "app/game_keeper.h"
#include "app/main_window.h"
#include "app/make.h"
#include "app/progress_watch.h"
#include "model/apply_puzzle_file.h"
#include "model/puzzle_file.h"
#include "model/tray_contents.h"
#include "platform/regular_file.h"
#include "platform/replace_file.h"
#include "play/board_commands.h"
#include "play/render.h"
#include "shell/command_table.h"
#include "shell/dialogs.h"
#include "shell/file_dialogs.h"
#include "shell/file_extensions.h"
#include "shell/file_naming.h"
#include "shell/recent_files.h"
#include "shell/toolbar.h"
#include "app/tray_window.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

// Puzzle files are small; anything far larger is no puzzle file and is not read into memory.
constexpr qint64 kLargestPuzzleFile = qint64{1} << 30;

// Moves everything the file lays on the board by (dx, dy): the frame moved, and nothing may
// change relative to it. Pieces in trays keep their places.
void ShiftBoardRecords(ParsedPuzzleFile& parsed, int dx, int dy)
{
    if (dx == 0 && dy == 0) return;
    for (PieceFileRecord& record : parsed.pieces) {
        if (record.trayId != 0) continue;
        record.x += dx;
        record.y += dy;
    }
}

}  // namespace

QByteArray MainWindow::PuzzleFileBytes() const
{
    PuzzleFileContents contents = PuzzleFileContentsOf(game_.puzzle);
    contents.secondsPlayed = progress_->SecondsPlayed();
    return EncodePuzzleFile(contents);
}

bool MainWindow::WritePuzzleFile()
{
    const Puzzle& puzzle = game_.puzzle;
    if (!puzzle.made || puzzle.fileName.empty()) return false;
    // Written beside the old file and put in its place only when every byte is out, so a
    // failed save never destroys what was there.
    return ReplaceFile(QString::fromStdString(puzzle.fileName), PuzzleFileBytes());
}

QString MainWindow::SimplePuzzleFileName() const
{
    const Puzzle& puzzle = game_.puzzle;
    if (!puzzle.fileName.empty()) return QString::fromStdString(puzzle.fileName);
    return AutomaticPuzzleName(game_.shell.defaultPuzzleFolder, QString::fromStdString(game_.settings.currentPicturePath),
                               kPuzzleExtension);
}

bool MainWindow::SavedPuzzleExists() const { return QFileInfo(SimplePuzzleFileName()).isFile(); }

void MainWindow::OpenSavedPuzzleCommand()
{
    const ShellState& shell = game_.shell;
    if (shell.interfaceType == InterfaceType::Simple) {
        const QString path = SimplePuzzleFileName();
        if (!path.isEmpty()) ReadPuzzleFile(path);
        return;
    }
    const QString path =
        ChooseFile(dialogs_, toolbar_, FileKind::Puzzles, FileAction::Open, game_.shell.folders, shell.languageOffset);
    if (!path.isEmpty()) OpenSavedPuzzle(path);
}

void MainWindow::SavePuzzleCommand()
{
    ShellState& shell = game_.shell;
    Puzzle& puzzle = game_.puzzle;
    if (!puzzle.made) return;
    if (puzzle.fileName.empty()) {
        const QString automatic =
            AutomaticPuzzleName(shell.defaultPuzzleFolder, QString::fromStdString(puzzle.picturePath), kPuzzleExtension);
        // A link in the puzzle folder could lead the save anywhere: the player is asked instead.
        if (shell.interfaceType == InterfaceType::Simple && !QFileInfo(automatic).isSymLink()) {
            puzzle.fileName = automatic.toStdString();
        } else {
            const QString path =
                ChooseFile(dialogs_, toolbar_, FileKind::Puzzles, FileAction::Save, shell.folders, shell.languageOffset);
            if (!path.isEmpty()) {
                puzzle.fileName = path.toStdString();
                AddRecentFile(RecentKind::Puzzles, path);
            }
        }
    }
    if (puzzle.fileName.empty()) return;
    if (WritePuzzleFile())
        keeper_->Clean();
    else
        ShowMessage(dialogs_, this, shell.languageOffset, 10, 5);
}

void MainWindow::SavePuzzleAsCommand()
{
    ShellState& shell = game_.shell;
    const QString path = ChooseFile(dialogs_, this, FileKind::Puzzles, FileAction::Save, shell.folders, shell.languageOffset);
    if (path.isEmpty()) return;
    game_.puzzle.fileName = path.toStdString();
    AddRecentFile(RecentKind::Puzzles, path);
    // Then saved as the Save Puzzle button saves.
    RunAsButton([this] { SavePuzzleCommand(); });
}

void MainWindow::OpenTrayWindowOf(Tray& tray, const TrayFileRecord& record)
{
    const Rect place =
        Rect::fromSize(record.left, record.top, std::max(record.visibleWidth, 1), std::max(record.visibleHeight, 1));
    TrayFrame& frame = CreateTrayWindow(game_.puzzle, tray, trayHooks_, *board_, place, game_.shell.languageOffset);
    const WindowPlacement& p = record.placement;
    if (p.normalRight > p.normalLeft && p.normalBottom > p.normalTop) {
        // The window as it was, whatever its state; restoring it later brings it back there.
        frame.setGeometry(p.normalLeft, p.normalTop, p.normalRight - p.normalLeft, p.normalBottom - p.normalTop);
        if (p.showCmd == 1) BringBackScrollBars(tray, frame, record);
    } else {
        // No place recorded: the window is sized so that its client area has the record's size.
        const QSize client = frame.view().viewport()->size();
        frame.resize(frame.width() + record.visibleWidth - client.width(),
                     frame.height() + record.visibleHeight - client.height());
    }
    // Set after sizing, which records the placement it finds.
    tray.placement = record.placement;
    if (p.showCmd == 2)
        frame.showMinimized();
    else if (p.showCmd == 3)
        frame.showMaximized();
}

void MainWindow::BringBackScrollBars(Tray& tray, const TrayFrame& frame, const TrayFileRecord& record)
{
    // Where the recorded client area is narrower or lower than the window gives it without
    // bars, a bar took that room: the content reached past the view there, and does again.
    const QSize client = frame.view().viewport()->size();
    const bool vertical = client.width() > record.visibleWidth;
    const bool horizontal = client.height() > record.visibleHeight;
    if (!vertical && !horizontal) return;
    Resize(tray, tray.contentWidth + (horizontal ? 1 : 0), tray.contentHeight + (vertical ? 1 : 0), VisibleSize::Keep);
}

std::optional<ParsedPuzzleFile> MainWindow::ParsePuzzleFileAt(const QString& path, int& status)
{
    const int languageOffset = game_.shell.languageOffset;
    QFile file;
    // The whole file is checked before anything is applied: a file that cannot be read
    // leaves the puzzle in play as it was.
    std::optional<ParsedPuzzleFile> parsed;
    if (OpenRegularFile(file, path) && file.size() <= kLargestPuzzleFile) parsed = ParsePuzzleFile(file.readAll());
    if (parsed && parsed->status == PuzzleFileStatus::WrongVersion) {
        ShowMessage(dialogs_, this, languageOffset, 56, 5);
        status = 1;
        return std::nullopt;
    }
    if (!parsed || parsed->status != PuzzleFileStatus::Read) {
        ShowMessage(dialogs_, this, languageOffset, 13, 5, MessageButtons::Ok, MessageIcon::None, path);
        status = 2;
        return std::nullopt;
    }
    return parsed;
}

Point MainWindow::FrameOriginOnBoard(const PuzzleFileHeader& header) const
{
    const ShellState& shell = game_.shell;
    const QSize client = board_->size();
    // The frame as this window would show it there: its view no larger than this screen allows.
    const Rect frame = Rect::fromSize(header.frameX, header.frameY, std::min(header.width, shell.frameViewWidth),
                                      std::min(header.height, shell.frameViewHeight));
    const bool fits = frame.left >= shell.boardLeft && frame.top >= shell.boardTop && frame.right <= client.width() &&
                      frame.bottom <= client.height() && !frame.isEmpty();
    return fits ? Point{header.frameX, header.frameY} : FrameOriginIn(shell, client);
}

bool MainWindow::CutPuzzleOfFile(const ParsedPuzzleFile& parsed, Point frameOrigin)
{
    Puzzle& puzzle = game_.puzzle;
    if (puzzle.made) puzzle.Clear();
    const PuzzleFileHeader& header = parsed.header;
    PuzzleSettings& settings = game_.settings;
    settings.width = header.width;
    settings.height = header.height;
    settings.columns = header.columns;
    settings.rows = header.rows;
    // Cut as rectangles without outlines: ApplyPuzzleFile lays the file's own edges on and cuts
    // each outline once; RedrawReadPuzzle then paints the board.
    settings.style = PieceStyle::Rectangles;
    Make(game_, *board_, {horizontalBar_, verticalBar_}, dialogs_, this, frameOrigin, MakeFinish::ByCaller);
    // Made again, the puzzle is of the file's own kind.
    settings.style = header.style;
    return puzzle.made;
}

void MainWindow::RedrawReadPuzzle()
{
    Puzzle& puzzle = game_.puzzle;
    for (Tray& tray : puzzle.trays) RedrawArea(puzzle, {0, 0, tray.visibleWidth, tray.visibleHeight}, tray, Refresh::Now);
    if (FrameBackgroundScrolls(puzzle)) DrawFrameBackground(puzzle);
    RedrawArea(puzzle, {0, 0, puzzle.board.visibleWidth, puzzle.board.visibleHeight}, puzzle.board, Refresh::Now);
}

int MainWindow::ReadPuzzleFile(const QString& path)
{
    int status = 0;
    std::optional<ParsedPuzzleFile> parsed = ParsePuzzleFileAt(path, status);
    if (!parsed) return status;
    // The picture comes first: a puzzle is never cut from another picture or from none, and
    // when it cannot be found the puzzle in play stays. One found elsewhere is the puzzle's
    // picture from now on, and the next save names it.
    // Decoded at the puzzle's size at once: the cut below needs no decode of its own.
    const QSize puzzleSize(parsed->header.width, parsed->header.height);
    if (!LoadPictureNamedBy(QString::fromStdString(parsed->picturePath), {path, game_.collection.fileName()},
                            puzzleSize))
        return 2;
    const Point origin = FrameOriginOnBoard(parsed->header);
    ShiftBoardRecords(*parsed, origin.x - parsed->header.frameX, origin.y - parsed->header.frameY);
    if (!CutPuzzleOfFile(*parsed, origin)) return 2;  // Make has told the player why
    {
        const TrayBatch batch(*board_);
        ApplyPuzzleFile(game_.puzzle, *parsed,
                        [this](Tray& tray, const TrayFileRecord& record) { OpenTrayWindowOf(tray, record); });
    }
    // Loose pieces that the move of the frame took beyond the board's edge come back inside.
    GatherPiecesInto(game_.puzzle, game_.puzzle.board.visibleWidth, game_.puzzle.board.visibleHeight);
    RedrawReadPuzzle();
    game_.puzzle.fileName = path.toStdString();
    progress_->NewPuzzle(std::chrono::seconds{parsed->secondsPlayed});
    keeper_->Clean();
    if (parsed->stoppedEarly != PuzzleFileSection::None) ShowMessage(dialogs_, this, game_.shell.languageOffset, 13, 5);
    return 0;
}
