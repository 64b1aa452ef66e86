// The main window's picture commands: Open Image, and opening a picture with the questions of
// the puzzle's size and pieces, or quietly for a collection or a puzzle file.

#include "app/board_view.h"
#include "app/game.h"
#include "app/main_window.h"
#include "model/dimensions.h"
#include "shell/dialogs.h"
#include "shell/dimensions_dialog.h"
#include "shell/file_dialogs.h"
#include "shell/toolbar.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// The file name part of a stored path, whichever separator the machine that stored it used.
QString FileNameOf(const QString& path)
{
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1);
}

}  // namespace

void MainWindow::OpenImageCommand()
{
    const QString path = ChooseFile(dialogs_, toolbar_, FileKind::Pictures, FileAction::Open, game_.shell.folders,
                                    game_.shell.languageOffset);
    if (!path.isEmpty()) OpenPicture(path);
}

bool MainWindow::OpenPictureFile(const QString& path)
{
    // A picture that cannot be read is reported and changes nothing.
    if (const LoadResult result = LoadPictureQuietly(path); result != LoadResult::Loaded) {
        ReportUnreadablePicture(result, path);
        return false;
    }
    game_.settings.style = game_.shell.pieceStyle;
    RunDimensions(DimensionsMode::Size);
    RunDimensions(DimensionsMode::Pieces);
    game_.shell.pictureLoaded = true;
    board_->viewport()->update();
    return true;
}

void MainWindow::ReportUnreadablePicture(LoadResult result, const QString& path)
{
    // A picture larger than the machine can hold is a matter of resources, not of the file.
    if (result == LoadResult::TooLarge)
        ShowMessage(dialogs_, this, game_.shell.languageOffset, 14, 51);
    else
        ShowMessage(dialogs_, this, game_.shell.languageOffset, 13, 5, MessageButtons::Ok, MessageIcon::None, path);
}

LoadResult MainWindow::LoadPictureQuietly(const QString& path, QSize puzzleSize)
{
    ShellState& shell = game_.shell;
    // The picture is read aside first, so one that cannot be read leaves the picture and the
    // puzzle held before as they were.
    // The held picture's decode goes first: the puzzle in play draws from fullDC alone, and the
    // new picture may be decoded at a puzzle's size beside it.
    game_.picture.ForgetDecode();
    SourceImage candidate;
    const LoadResult result =
        candidate.LoadPicture(path, shell.boardTop, shell.previewMaxWidth, shell.previewMaxHeight, puzzleSize);
    if (result != LoadResult::Loaded) return result;
    // The old pieces go before the board is made anew, so the new preview stays on it.
    if (game_.puzzle.made) game_.puzzle.Clear();
    game_.picture = std::move(candidate);
    const SourceImage& picture = game_.picture;
    if (MakeSurface(shell.boardSurface, board_->width(), board_->height())) {
        Blit(shell.boardSurface, picture.previewX, picture.previewY, picture.previewWidth, picture.previewHeight,
             picture.previewDC, 0, 0, RasterOp::Copy);
    }
    game_.settings.currentPicturePath = path.toStdString();
    if (game_.puzzle.picturePath != game_.settings.currentPicturePath) {
        game_.puzzle.picturePath.clear();
        game_.puzzle.fileName.clear();
    }
    return LoadResult::Loaded;
}

std::optional<QString> MainWindow::LoadPictureNamedBy(const QString& named, const QStringList& besideFiles,
                                                      QSize puzzleSize)
{
    if (LoadPictureQuietly(named, puzzleSize) == LoadResult::Loaded) return named;
    // A picture moved together with the file that names it is found beside that file.
    const QString name = FileNameOf(named);
    if (!name.isEmpty()) {
        for (const QString& file : besideFiles) {
            if (file.isEmpty()) continue;
            const QString beside = QFileInfo(file).absoluteDir().filePath(name);
            if (beside != named && LoadPictureQuietly(beside, puzzleSize) == LoadResult::Loaded) return beside;
        }
    }
    ShellState& shell = game_.shell;
    ShowMessage(dialogs_, this, shell.languageOffset, 13, 5, MessageButtons::Ok, MessageIcon::None, named);
    const QString chosen = ChooseFile(dialogs_, this, FileKind::Pictures, FileAction::Open, shell.folders,
                                      shell.languageOffset);
    if (chosen.isEmpty()) return std::nullopt;
    const LoadResult result = LoadPictureQuietly(chosen, puzzleSize);
    if (result == LoadResult::Loaded) return chosen;
    ReportUnreadablePicture(result, chosen);
    return std::nullopt;
}

void MainWindow::RunDimensions(DimensionsMode mode)
{
    const ShellState& shell = game_.shell;
    const DimensionsContext context{game_.picture.pixelWidth, game_.picture.pixelHeight, game_.picture.aspect,
                                    shell.frameViewWidth, shell.frameViewHeight};
    const bool accepted =
        RunDimensionsDialog(dialogs_, this, mode, game_.settings, context, shell.languageOffset) == QDialog::Accepted;
    if (accepted && mode == DimensionsMode::Pieces) RememberPieceStyle(game_.settings.style);
}
