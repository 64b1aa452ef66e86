// The main window's puzzle-file commands: open, save and save as, in both interfaces, and
// reading a puzzle file back into play.

#include "app/board_view.h"
#include "app/game.h"
#include "app/main_window.h"
#include "app/make.h"
#include "model/apply_puzzle_file.h"
#include "model/puzzle_file.h"
#include "model/tray_contents.h"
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
#include <QSaveFile>

#include <algorithm>
#include <optional>

namespace {

// Puzzle files are small; anything far larger is no puzzle file and is not read into memory.
constexpr qint64 kLargestPuzzleFile = qint64{1} << 30;

}  // namespace

bool MainWindow::WritePuzzleFile()
{
    const Puzzle& puzzle = game_.puzzle;
    if (!puzzle.made || puzzle.fileName.empty()) return false;
    // Written beside the old file and put in its place only when every byte is out, so a
    // failed save never destroys what was there.
    QSaveFile file(QString::fromStdString(puzzle.fileName));
    if (!file.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = SerializePuzzle(puzzle);
    // The last flush is checked before committing: a failed one would otherwise still put a
    // short file in place of the old one.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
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
        if (shell.interfaceType == InterfaceType::Simple) {
            puzzle.fileName = AutomaticPuzzleName(shell.defaultPuzzleFolder, QString::fromStdString(puzzle.picturePath),
                                                  kPuzzleExtension)
                                  .toStdString();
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
    if (!WritePuzzleFile()) ShowMessage(dialogs_, this, shell.languageOffset, 10, 5);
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
    QFile file(path);
    // The whole file is checked before anything is applied: a file that cannot be read
    // leaves the puzzle in play as it was.
    std::optional<ParsedPuzzleFile> parsed;
    if (file.open(QIODevice::ReadOnly) && file.size() <= kLargestPuzzleFile) parsed = ParsePuzzleFile(file.readAll());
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

bool MainWindow::CutPuzzleOfFile(const ParsedPuzzleFile& parsed)
{
    Puzzle& puzzle = game_.puzzle;
    if (puzzle.made) puzzle.Clear();
    // A picture that cannot be read is not reported: the puzzle is cut from the picture held.
    LoadPictureQuietly(QString::fromStdString(parsed.picturePath));
    game_.settings.currentPicturePath = parsed.picturePath;
    const PuzzleFileHeader& header = parsed.header;
    game_.shell.frameOriginX = header.frameX;
    game_.shell.frameOriginY = header.frameY;
    PuzzleSettings& settings = game_.settings;
    settings.width = header.width;
    settings.height = header.height;
    settings.columns = header.columns;
    settings.rows = header.rows;
    // Cut as rectangles: the file's own edges are laid on afterwards.
    settings.style = PieceStyle::Rectangles;
    Make(game_, *board_, {horizontalBar_, verticalBar_}, dialogs_, this);
    settings.style = PieceStyle::Jigsaw;
    return puzzle.made;
}

void MainWindow::RedrawReadPuzzle()
{
    Puzzle& puzzle = game_.puzzle;
    for (Tray& tray : puzzle.trays) RedrawArea(puzzle, {0, 0, tray.visibleWidth, tray.visibleHeight}, tray, Refresh::Now);
    if (puzzle.patternShown) DrawFrameBackground(puzzle);
    RedrawArea(puzzle, {0, 0, puzzle.board.visibleWidth, puzzle.board.visibleHeight}, puzzle.board, Refresh::Now);
}

int MainWindow::ReadPuzzleFile(const QString& path)
{
    int status = 0;
    const std::optional<ParsedPuzzleFile> parsed = ParsePuzzleFileAt(path, status);
    if (!parsed) return status;
    if (!CutPuzzleOfFile(*parsed)) return 2;  // Make has told the player why
    ApplyPuzzleFile(game_.puzzle, *parsed,
                    [this](Tray& tray, const TrayFileRecord& record) { OpenTrayWindowOf(tray, record); });
    RedrawReadPuzzle();
    game_.puzzle.fileName = path.toStdString();
    if (parsed->stoppedEarly != PuzzleFileSection::None) ShowMessage(dialogs_, this, game_.shell.languageOffset, 13, 5);
    return 0;
}
