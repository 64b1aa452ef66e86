// The main window's puzzle-file commands: open, save and save as, in both interfaces, and
// reading a puzzle file back into play.

#include "app/board_view.h"
#include "app/game.h"
#include "app/main_window.h"
#include "app/make.h"
#include "model/puzzle_file.h"
#include "play/board_commands.h"
#include "play/render.h"
#include "play/snap.h"
#include "shell/command_table.h"
#include "shell/dialogs.h"
#include "shell/file_dialogs.h"
#include "shell/file_extensions.h"
#include "shell/file_naming.h"
#include "shell/recent_files.h"
#include "shell/toolbar.h"
#include "trays/tray_ops.h"
#include "trays/tray_window.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Puzzle files are small; anything far larger is no puzzle file and is not read into memory.
constexpr qint64 kLargestPuzzleFile = qint64{1} << 30;

// Gives a piece that a file stopped short of jigsaw edges that meet its upper and left
// neighbours; its lower and right neighbours were not read either, so they follow it.
void CutToFitReadNeighbours(Puzzle& puzzle, int index, int knob)
{
    Piece& piece = puzzle.piece(index);
    const Point scattered{piece.x, piece.y};
    piece.knobSize = knob;
    piece.topEdge = piece.upNeighbour < 0 ? EdgeKind::Flat
                                          : OppositeEdge(puzzle.piece(piece.upNeighbour).bottomEdge);
    piece.leftEdge = piece.leftNeighbour < 0 ? EdgeKind::Flat
                                             : OppositeEdge(puzzle.piece(piece.leftNeighbour).rightEdge);
    piece.bottomEdge = piece.downNeighbour < 0 ? EdgeKind::Flat : EdgeKind::Tab;
    piece.rightEdge = piece.rightNeighbour < 0 ? EdgeKind::Flat : EdgeKind::Tab;
    piece.x = piece.pictureX;
    piece.y = piece.pictureY;
    piece.BuildOutline(puzzle.originX, puzzle.originY);
    piece.MoveTo(scattered.x, scattered.y, Redraw::No);
}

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

void MainWindow::ApplyTrayRecords(const ParsedPuzzleFile& file)
{
    Puzzle& puzzle = game_.puzzle;
    for (const TrayFileRecord& record : file.trays) {
        Tray& tray = puzzle.AddTrayRecord(record.id);
        const Rect place = Rect::fromSize(record.left, record.top, std::max(record.visibleWidth, 1),
                                          std::max(record.visibleHeight, 1));
        TrayFrame& frame = CreateTrayWindow(puzzle, tray, trayHooks_, *board_, place, game_.shell.languageOffset);
        // The record keeps the client size; the window is sized so its client area has it.
        const QSize client = frame.view().viewport()->size();
        frame.resize(frame.width() + record.visibleWidth - client.width(),
                     frame.height() + record.visibleHeight - client.height());
        tray.placement = record.placement;
        const WindowPlacement& p = record.placement;
        if (p.showCmd == 2 || p.showCmd == 3) {
            // The normal place first, so that restoring the window later brings it back there.
            if (p.normalRight > p.normalLeft && p.normalBottom > p.normalTop)
                frame.setGeometry(p.normalLeft, p.normalTop, p.normalRight - p.normalLeft, p.normalBottom - p.normalTop);
            if (p.showCmd == 2)
                frame.showMinimized();
            else
                frame.showMaximized();
        }
    }
}

int MainWindow::ReadPuzzleFile(const QString& path)
{
    ShellState& shell = game_.shell;
    Puzzle& puzzle = game_.puzzle;
    auto cannotRead = [&] {
        ShowMessage(dialogs_, this, shell.languageOffset, 13, 5, MessageButtons::Ok, MessageIcon::None, path);
        return 2;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestPuzzleFile) return cannotRead();
    const QByteArray bytes = file.readAll();
    file.close();

    // The whole file is checked before anything is applied: a file that cannot be read
    // leaves the puzzle in play as it was.
    const ParsedPuzzleFile parsed = ParsePuzzleFile(bytes);
    if (parsed.status == PuzzleFileStatus::WrongVersion) {
        ShowMessage(dialogs_, this, shell.languageOffset, 56, 5);
        return 1;
    }
    // A file that ends before its header or picture path holds no puzzle: it is refused like
    // a damaged one rather than emptying the board.
    if (parsed.status == PuzzleFileStatus::Damaged || parsed.stoppedEarly == PuzzleFileSection::Header ||
        parsed.stoppedEarly == PuzzleFileSection::Path)
        return cannotRead();

    if (puzzle.made) puzzle.Clear();
    // A picture that cannot be read is not reported: the puzzle is cut from the picture held.
    LoadPictureQuietly(QString::fromStdString(parsed.picturePath));
    game_.settings.currentPicturePath = parsed.picturePath;
    const PuzzleFileHeader& header = parsed.header;
    shell.frameOriginX = header.frameX;
    shell.frameOriginY = header.frameY;
    PuzzleSettings& settings = game_.settings;
    settings.width = header.width;
    settings.height = header.height;
    settings.columns = header.columns;
    settings.rows = header.rows;
    settings.style = PieceStyle::Rectangles;
    Make(game_, *board_, {horizontalBar_, verticalBar_}, dialogs_, this);
    settings.style = PieceStyle::Jigsaw;
    if (!puzzle.made) return 2;  // Make has told the player why

    ApplyTrayRecords(parsed);
    for (const GroupFileRecord& record : parsed.groups) puzzle.CreateGroup(record.id, record.trayId);
    puzzle.lastTrayId = std::max(puzzle.lastTrayId, header.lastTrayId);
    puzzle.lastGroupId = std::max(puzzle.lastGroupId, header.lastGroupId);

    const int count = puzzle.pieceCount;
    std::vector<bool> levelTaken(static_cast<std::size_t>(count), false);
    for (std::size_t i = 0; i < parsed.pieces.size() && i < static_cast<std::size_t>(count); ++i) {
        const PieceFileRecord& record = parsed.pieces[i];
        Piece& piece = puzzle.pieces[i];
        if (header.style != PieceStyle::Rectangles) {
            puzzle.style = header.style;
            piece.knobSize = record.knobSize;
            piece.topEdge = record.topEdge;
            piece.bottomEdge = record.bottomEdge;
            piece.rightEdge = record.rightEdge;
            piece.leftEdge = record.leftEdge;
            piece.x = piece.pictureX;
            piece.y = piece.pictureY;
            piece.BuildOutline(puzzle.originX, puzzle.originY);
        }
        // Drawn once at the end, in z-order, rather than piece by piece here.
        piece.MoveTo(record.x, record.y, Redraw::No);
        piece.set = record.set;
        // A piece is only ever invisible while carried; the file was saved outside a carry.
        piece.visible = true;
        piece.level = record.level;
        puzzle.order[static_cast<std::size_t>(record.level)] = static_cast<int>(i);
        levelTaken[static_cast<std::size_t>(record.level)] = true;
        if (record.grouped) AddToGroup(puzzle, record.groupId, std::array{static_cast<int>(i)});
        if (record.trayId != 0 && puzzle.FindTray(record.trayId, CursorMove::No)) {
            Tray& tray = *puzzle.foundTray;
            piece.AttachToWindow(tray.window, &tray.surfaceDC, tray.id);
            puzzle.AddPieceToTray(tray.id, static_cast<int>(i));
        }
    }
    // Pieces the file did not reach keep their scattered places and take the free levels in
    // their order, so the z-order stays a permutation; in a jigsaw puzzle they are cut to fit
    // the neighbours that were read, so every seam is still a tab against a socket.
    std::size_t freeLevel = 0;
    const int knob = parsed.pieces.empty() ? 0 : parsed.pieces.front().knobSize;
    for (std::size_t i = parsed.pieces.size(); i < static_cast<std::size_t>(count); ++i) {
        while (levelTaken[freeLevel]) ++freeLevel;
        levelTaken[freeLevel] = true;
        Piece& piece = puzzle.pieces[i];
        piece.level = static_cast<int>(freeLevel);
        puzzle.order[freeLevel] = static_cast<int>(i);
        if (header.style != PieceStyle::Rectangles) CutToFitReadNeighbours(puzzle, static_cast<int>(i), knob);
    }

    for (Tray& tray : puzzle.trays) {
        // Each tray grows to hold what it was given, now that groups have their final boxes.
        const std::vector<int> held(tray.contents.begin(), tray.contents.end());
        for (int index : held) FitTrayToPiece(puzzle, index);
        RedrawArea(puzzle, {0, 0, tray.visibleWidth, tray.visibleHeight}, tray.id, tray.window);
    }
    if (puzzle.patternShown) DrawFrameBackground(puzzle);
    RedrawArea(puzzle, {0, 0, puzzle.boardWidth, puzzle.boardHeight}, 0, board_);
    puzzle.fileName = path.toStdString();
    if (parsed.stoppedEarly != PuzzleFileSection::None) ShowMessage(dialogs_, this, shell.languageOffset, 13, 5);
    return 0;
}
