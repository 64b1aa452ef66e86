#include "desktop/desktop_fixture.h"

#include <QMdiSubWindow>

namespace {

// Trays read from a file lie on the real screen as they were left: stacked in the file's
// order, the newest on top and active, and the one on top takes the pointer.
TEST(TraysOnTheDesktop, TraysReadFromAFileAreStackedInTheirOrderAndTheNewestTakesThePointer)
{
    DesktopApp f;
    f.StartMaximised();
    f.MakePuzzle(240, 160, 3, 2);
    f.pointer.Click(DesktopApp::Centre(f.button(1008)));
    f.pointer.Click(DesktopApp::Centre(f.button(1008)));
    f.PutInNewTray(4, {20, 20});
    const QList<QMdiSubWindow*> made = f.board().subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(made.size(), 3);
    // Each lies over the one before, all three over one spot.
    const int top = f.window->toolbar().geometry().bottom() + 40;
    for (int i = 0; i < 3; ++i) made[i]->setGeometry(300 + 40 * i, top + 30 * i, 300, 250);
    made[0]->raise();
    QCoreApplication::processEvents();
    const QString path = f.dir.filePath(QStringLiteral("Puz/trays.fpp"));
    f.dialogs.paths.push_back(path);
    f.action(cmd::kSavePuzzleAs)->trigger();

    f.pointer.Click(DesktopApp::Centre(f.button(1003)));
    f.dialogs.paths.push_back(path);
    f.pointer.Click(DesktopApp::Centre(f.button(1001)));
    ASSERT_TRUE(f.dialogs.messages.empty());
    f.AwaitSettled();
    std::vector<std::string> stack;
    for (QMdiSubWindow* w : f.board().subWindowList(QMdiArea::StackingOrder))
        if (w->isVisible()) stack.push_back(w->objectName().toStdString());
    EXPECT_EQ(stack, (std::vector<std::string>{"tray1", "tray2", "tray3"}));
    const auto* newest = f.board().findChild<TrayFrame*>(QStringLiteral("tray3"));
    ASSERT_NE(newest, nullptr);
    ASSERT_TRUE(newest->isVisible());
    EXPECT_EQ(f.board().activeSubWindow(), newest);
    EXPECT_TRUE(WaitFor([&] { return newest->isAncestorOf(QApplication::focusWidget()); }, kDesktopTimeoutMs))
        << "the newest tray never took the keyboard";
    EXPECT_EQ(newest->geometry(), QRect(380, top + 60, 300, 250));

    // Its piece shows over the two trays below, and the pointer picks it up there.
    const Piece& kept = f.piece(4);
    ASSERT_EQ(kept.holder->id, 3);
    const QPoint at = newest->view().viewport()->mapToGlobal(f.CoreCentre(4));
    EXPECT_TRUE(DesktopApp::ShowsPicturePixel(at, f.CoreCentre(4) - QPoint(kept.x, kept.y) +
                                                      QPoint(kept.pictureX, kept.pictureY)));
    f.pointer.Click(at);
    EXPECT_TRUE(f.game->play.carrying);
    EXPECT_EQ(f.game->play.carriedPiece, 4);
}

}  // namespace
