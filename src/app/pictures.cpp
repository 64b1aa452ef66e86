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

void MainWindow::OpenImageCommand()
{
    const QString path = ChooseFile(dialogs_, toolbar_, FileKind::Pictures, FileAction::Open, game_.shell.folders,
                                    game_.shell.languageOffset);
    if (!path.isEmpty()) OpenPicture(path);
}

void MainWindow::OpenPictureFile(const QString& path)
{
    // A picture that cannot be read is reported and changes nothing.
    if (!LoadPictureQuietly(path)) {
        ShowMessage(dialogs_, this, game_.shell.languageOffset, 13, 5, MessageButtons::Ok, MessageIcon::None, path);
        return;
    }
    RunDimensions(DimensionsMode::Size);
    RunDimensions(DimensionsMode::Pieces);
    game_.settings.style = PieceStyle::Jigsaw;
    game_.shell.pictureLoaded = true;
    board_->viewport()->update();
}

bool MainWindow::LoadPictureQuietly(const QString& path)
{
    ShellState& shell = game_.shell;
    // The picture is read aside first, so one that cannot be read leaves the picture and the
    // puzzle held before as they were.
    SourceImage candidate;
    if (candidate.LoadPicture(path, shell.boardTop, shell.previewMaxWidth, shell.previewMaxHeight) !=
        LoadResult::Loaded)
        return false;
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
    return true;
}

void MainWindow::RunDimensions(DimensionsMode mode)
{
    const ShellState& shell = game_.shell;
    const DimensionsContext context{game_.picture.pixelWidth, game_.picture.pixelHeight, game_.picture.aspect,
                                    shell.frameViewWidth, shell.frameViewHeight};
    RunDimensionsDialog(dialogs_, this, mode, game_.settings, context, shell.languageOffset);
}
