#include "desktop/desktop_fixture.h"

#include "model/puzzle_file.h"
#include "shell/strings.h"

namespace {

// The close button of the window manager's frame: the last of the title bar's buttons.
QPoint CloseButton(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const int title = window.geometry().top() - frame.top();
    return {frame.right() - title / 2, frame.top() + title / 2};
}

// The window manager's close button asks before a changed puzzle goes, and Cancel keeps the
// window and the game.
TEST(ClosingOnTheDesktop, TheCloseButtonAsksBeforeAChangedPuzzleGoes)
{
    DesktopApp f;
    f.StartNormal(QSize(1000, 760));
    f.MakePuzzle(240, 160, 3, 2);
    f.LayOnTop(0, QPoint(40, 200));
    f.Carry(0, QPoint(95, 236));
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const QByteArray played = SerializePuzzle(f.puzzle());

    f.dialogs.answers.push_back(MessageAnswer::Cancel);
    f.pointer.ClickOnFrame(CloseButton(*f.window));
    ASSERT_TRUE(WaitFor([&] { return !f.dialogs.messages.empty(); }, kDesktopTimeoutMs)) << "closing asked nothing";
    EXPECT_EQ(f.dialogs.messages[0].text, LoadText(72, kEnglishOffset));
    QTest::qWait(300);
    EXPECT_TRUE(f.window->isVisible());
    EXPECT_EQ(SerializePuzzle(f.puzzle()), played);

    f.dialogs.answers.push_back(MessageAnswer::Discard);
    f.pointer.ClickOnFrame(CloseButton(*f.window));
    EXPECT_TRUE(WaitFor([&] { return !f.window->isVisible(); }, kDesktopTimeoutMs)) << "Don't Save did not close";
    EXPECT_EQ(f.dialogs.messages.size(), 2u);
}

}  // namespace
