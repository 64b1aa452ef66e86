#include "desktop/desktop_fixture.h"

#include <QMdiSubWindow>

namespace {

// A made 3 x 2 puzzle in the maximised main window.
struct ClicksApp : DesktopApp {
    ClicksApp()
    {
        StartMaximised();
        MakePuzzle(240, 160, 3, 2);
    }

    Qt::CursorShape BoardCursor() const { return boardClient()->cursor().shape(); }

    TrayFrame& AddTray()
    {
        pointer.Click(Centre(button(1008)));
        auto* tray = static_cast<TrayFrame*>(board().subWindowList(QMdiArea::CreationOrder).back());
        // Wide enough for a piece beside the preview's narrow column.
        tray->resize(260, 260);
        EXPECT_TRUE(WaitFor([&] { return tray->isVisible() && tray->width() == 260; }, kDesktopTimeoutMs));
        return *tray;
    }
};

// A player clicks twice quickly: the program must see two clicks, not a click and a double
// click it throws away.
TEST(ClicksOnTheDesktop, TwoQuickClicksOnTheBoardPickAPieceUpAndPutItDown)
{
    ClicksApp f;
    f.LayOnTop(4, QPoint(40, 260));
    const Piece& p = f.piece(4);
    const QPoint at = f.CoreCentre(4);
    ASSERT_TRUE(f.pointer.DoubleClick(f.OnScreen(at))) << "the server's two clicks made no double click";
    EXPECT_FALSE(f.game->play.carrying) << "the second click did not put the piece down";
    EXPECT_EQ(QPoint(p.x, p.y), QPoint(40, 260));
    EXPECT_EQ(f.BoardCursor(), Qt::BitmapCursor);  // the hand, not the carrying cross
    EXPECT_TRUE(f.ShowsPicturePixel(f.OnScreen(at), at - QPoint(p.x, p.y) + QPoint(p.pictureX, p.pictureY)));

    // And the next click is a click again: it picks the piece up.
    f.pointer.Click(f.OnScreen(at));
    EXPECT_TRUE(f.game->play.carrying);
    EXPECT_EQ(f.game->play.carriedPiece, 4);
}

TEST(ClicksOnTheDesktop, TwoQuickClicksInATrayPickAPieceUpAndPutItDownAndTheCaptionStillMaximises)
{
    ClicksApp f;
    TrayFrame& tray = f.AddTray();
    QWidget* client = tray.view().viewport();
    // Carried from the board into the tray by the pointer.
    f.LayOnTop(2, QPoint(f.puzzle().board.visibleWidth - 200, 60));
    const QPoint grab = f.CoreCentre(2);
    const QPoint offset = grab - QPoint(f.piece(2).x, f.piece(2).y);
    f.pointer.Click(f.OnScreen(grab));
    ASSERT_TRUE(f.game->play.carrying);
    f.pointer.MoveTo(client->mapToGlobal(QPoint(60, 70) + offset));
    f.pointer.MoveTo(client->mapToGlobal(QPoint(30, 40) + offset));
    f.pointer.Click(client->mapToGlobal(QPoint(30, 40) + offset));
    const Piece& p = f.piece(2);
    ASSERT_FALSE(f.game->play.carrying);
    ASSERT_FALSE(p.holder->isBoard());
    ASSERT_EQ(QPoint(p.x, p.y), QPoint(30, 40));

    const QPoint at = client->mapToGlobal(f.CoreCentre(2));
    ASSERT_TRUE(f.pointer.DoubleClick(at)) << "the server's two clicks made no double click";
    EXPECT_FALSE(f.game->play.carrying) << "the second click did not put the piece down";
    EXPECT_FALSE(p.holder->isBoard());
    EXPECT_EQ(QPoint(p.x, p.y), QPoint(30, 40));
    EXPECT_TRUE(f.ShowsPicturePixel(at, f.CoreCentre(2) - QPoint(p.x, p.y) + QPoint(p.pictureX, p.pictureY)));

    // The caption's double click keeps its meaning: it maximises the tray.
    const QPoint caption = tray.mapToGlobal(QPoint(tray.width() / 3, 8));
    EXPECT_TRUE(f.pointer.DoubleClick(caption));
    EXPECT_TRUE(WaitFor([&] { return tray.isMaximized(); }, kDesktopTimeoutMs)) << "the caption did not maximise";
    EXPECT_FALSE(f.game->play.carrying);
}

}  // namespace
