#include "desktop/desktop_fixture.h"

#include "app/launch.h"
#include "app/tray_window.h"
#include "support/file_bytes.h"

namespace {

// A puzzle file given on the command line is laid out before the window manager has placed
// and maximised the window: once it has, the puzzle must be shown as the file has it and
// still be the file's, byte for byte.
TEST(StartOnTheDesktop, APuzzleFileGivenAtStartStaysAsTheFileHasItOnceTheWindowIsPlaced)
{
    DesktopApp f;
    f.settings.setValue(QStringLiteral("Options/SupLangDlg"), QStringLiteral("1"));
    // The committed file names its 240 x 160 picture "six_by_four.bmp", in the folder started in.
    f.MakeCodedPicture(240, 160, QStringLiteral("six_by_four.bmp"));
    const QByteArray fixture = ReadBytes(QStringLiteral(QUILLOMAR_FIXTURES "/six_by_four.fpp"));
    const QString path = f.dir.filePath(QStringLiteral("six_by_four.fpp"));
    WriteFile(path, fixture);

    f.window = LaunchMainWindow(*f.game, f.dialogs, f.store, {.file = path, .fromMenu = false, .savePuzzleTo = {}});
    f.AwaitWindowManager();
    EXPECT_TRUE(WaitFor([&] { return f.window->isMaximized(); }, kDesktopTimeoutMs)) << "never maximised";
    f.AwaitSettled();
    ASSERT_TRUE(f.puzzle().made);
    EXPECT_TRUE(f.dialogs.messages.empty());

    // Piece 0 is set at home: the screen shows its picture there.
    const Piece& set = f.piece(0);
    ASSERT_TRUE(set.set);
    const QPoint core = f.CoreCentre(0);
    EXPECT_TRUE(DesktopApp::ShowsPicturePixel(f.OnScreen(core),
                                              QPoint(set.pictureX + core.x() - set.x, set.pictureY + core.y() - set.y)))
        << "the screen shows picture pixel " << DesktopApp::PicturePoint(DesktopApp::ScreenPixel(f.OnScreen(core))).x()
        << ", " << DesktopApp::PicturePoint(DesktopApp::ScreenPixel(f.OnScreen(core))).y();
    // Tray 1 lies where the file put it.
    const ParsedPuzzleFile parsed = ParsePuzzleFile(fixture);
    const auto* tray = f.board().findChild<TrayFrame*>(QStringLiteral("tray1"));
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(tray->pos(), QPoint(parsed.trays[0].left, parsed.trays[0].top));

    const QString again = f.dir.filePath(QStringLiteral("again.fpp"));
    ASSERT_TRUE(SavePuzzleInPlay(f.puzzle(), again));
    EXPECT_EQ(ReadBytes(again), fixture);
}

}  // namespace
