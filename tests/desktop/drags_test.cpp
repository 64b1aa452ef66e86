#include "desktop/desktop_fixture.h"

#include <QMdiSubWindow>

namespace {

// A made 3 x 2 puzzle in the maximised main window, dragged with the server's own pointer.
struct DragsApp : DesktopApp {
    DragsApp()
    {
        StartMaximised();
        MakePuzzle(240, 160, 3, 2);
    }
};

TEST(DragsOnTheDesktop, ADragSetsAPieceAtHomeAndAnotherCarriesOneIntoATray)
{
    DragsApp f;
    const Piece& p = f.piece(1);
    f.LayOnTop(1, QPoint(p.homeX + 61, p.homeY + 43));
    const QPoint grab = f.CoreCentre(1);
    const QPoint home = grab + QPoint(p.homeX + 2 - p.x, p.homeY - 2 - p.y);
    f.pointer.Drag(f.OnScreen(grab), {f.OnScreen((grab + home) / 2), f.OnScreen(home)});
    EXPECT_FALSE(f.game->play.carrying) << "letting go did not put the piece down";
    EXPECT_TRUE(p.set);
    EXPECT_TRUE(f.ShowsPicturePixel(f.OnScreen(home), home - QPoint(p.homeX, p.homeY) + QPoint(p.pictureX, p.pictureY)));

    f.pointer.Click(f.Centre(f.button(1008)));
    auto* tray = static_cast<TrayFrame*>(f.board().subWindowList(QMdiArea::CreationOrder).back());
    tray->resize(260, 260);
    ASSERT_TRUE(WaitFor([&] { return tray->isVisible() && tray->width() == 260; }, kDesktopTimeoutMs));
    QWidget* client = tray->view().viewport();
    f.LayOnTop(4, QPoint(f.puzzle().board.visibleWidth - 200, 60));
    const QPoint from = f.CoreCentre(4);
    const QPoint offset = from - QPoint(f.piece(4).x, f.piece(4).y);
    f.pointer.Drag(f.OnScreen(from),
                   {client->mapToGlobal(QPoint(90, 100) + offset), client->mapToGlobal(QPoint(30, 40) + offset)});
    EXPECT_FALSE(f.game->play.carrying);
    EXPECT_FALSE(f.piece(4).holder->isBoard());
    EXPECT_EQ(QPoint(f.piece(4).x, f.piece(4).y), QPoint(30, 40));

    // A click without a move is still a click: it picks the piece up and it stays carried.
    f.pointer.Click(client->mapToGlobal(f.CoreCentre(4)));
    EXPECT_TRUE(f.game->play.carrying);
}

}  // namespace
