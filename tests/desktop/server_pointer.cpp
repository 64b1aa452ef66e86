#include "desktop/server_pointer.h"

#include "support/qt_wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

#include <cstdlib>

#include <gtest/gtest.h>

// Xlib last: its macros (None, Bool, Status...) must not reach the Qt and GoogleTest headers.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

// Input sent through a loaded machine's server may take a while to come round; a wait this
// long only ever runs out when the input went astray.
constexpr int kArrivalTimeoutMs = 15000;

constexpr unsigned kLeftButton = 1;
constexpr unsigned kWheelUp = 4;
constexpr unsigned kWheelDown = 5;

}  // namespace

InputWatcher::InputWatcher() { QCoreApplication::instance()->installEventFilter(this); }

InputWatcher::~InputWatcher() { QCoreApplication::instance()->removeEventFilter(this); }

bool InputWatcher::eventFilter(QObject* watched, QEvent* event)
{
    // Each event of the window system reaches a top-level window once, then its widgets.
    if (!watched->isWindowType()) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: ++presses; break;
    case QEvent::MouseButtonRelease: ++releases; break;
    case QEvent::MouseButtonDblClick: ++doubleClicks; break;
    case QEvent::Wheel: ++wheels; break;
    case QEvent::MouseMove: lastMove = static_cast<QMouseEvent*>(event)->globalPosition().toPoint(); break;
    default: break;
    }
    return false;
}

struct ServerPointer::Connection {
    Display* display = nullptr;
    QElapsedTimer sinceClick;
    QPoint clickedAt{-100, -100};
};

ServerPointer::ServerPointer() : x_(std::make_unique<Connection>())
{
    x_->display = XOpenDisplay(nullptr);
    if (x_->display == nullptr) {
        ADD_FAILURE() << "cannot open the X display " << qgetenv("DISPLAY").constData();
        return;
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(x_->display, &event, &error, &major, &minor))
        ADD_FAILURE() << "the X server has no XTest extension";
}

ServerPointer::~ServerPointer()
{
    if (x_->display != nullptr) XCloseDisplay(x_->display);
}

void ServerPointer::Motion(QPoint at, unsigned long delayMs)
{
    XTestFakeMotionEvent(x_->display, -1, at.x(), at.y(), delayMs);
}

void ServerPointer::Button(unsigned button, bool down, unsigned long delayMs)
{
    XTestFakeButtonEvent(x_->display, button, down ? True : False, delayMs);
}

void ServerPointer::Flush()
{
    // Once the server has answered, it has made (and sent) every event asked for so far.
    XSync(x_->display, False);
}

void ServerPointer::AwaitMove(QPoint at)
{
    EXPECT_TRUE(WaitFor([&] { return watcher_.lastMove == at; }, kArrivalTimeoutMs))
        << "the pointer's move to " << at.x() << ", " << at.y() << " did not reach the program (last move at "
        << watcher_.lastMove.x() << ", " << watcher_.lastMove.y() << ")";
}

void ServerPointer::AwaitCounts(int presses, int releases)
{
    EXPECT_TRUE(WaitFor([&] { return watcher_.presses >= presses && watcher_.releases >= releases; },
                        kArrivalTimeoutMs))
        << "the button did not reach the program: " << watcher_.presses << " of " << presses << " presses, "
        << watcher_.releases << " of " << releases << " releases";
    // Whatever the program does with a click happens in the same turn of its event loop.
    QCoreApplication::processEvents();
}

void ServerPointer::MoveTo(QPoint at)
{
    if (x_->display == nullptr || watcher_.lastMove == at) return;
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int winX = 0;
    int winY = 0;
    unsigned mask = 0;
    // A move to where the pointer already is makes no event; step aside first.
    XQueryPointer(x_->display, DefaultRootWindow(x_->display), &root, &child, &rootX, &rootY, &winX, &winY, &mask);
    if (QPoint(rootX, rootY) == at) Motion(at + QPoint(1, 1), 0);
    Motion(at, 0);
    Flush();
    AwaitMove(at);
}

void ServerPointer::Click(QPoint at)
{
    MoveTo(at);
    if (x_->display == nullptr) return;
    // Two clicks meant apart, near one place, are kept further apart in time than a double
    // click, as a player who means two clicks does.
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    if (x_->sinceClick.isValid() && (at - x_->clickedAt).manhattanLength() < 20 &&
        x_->sinceClick.elapsed() < interval + 50)
        QTest::qWait(static_cast<int>(interval + 50 - x_->sinceClick.elapsed()));
    const int presses = watcher_.presses + 1;
    const int releases = watcher_.releases + 1;
    Button(kLeftButton, true, 0);
    Button(kLeftButton, false, 40);
    Flush();
    x_->sinceClick.start();
    x_->clickedAt = at;
    AwaitCounts(presses, releases);
}

bool ServerPointer::DoubleClick(QPoint at)
{
    MoveTo(at);
    if (x_->display == nullptr) return false;
    const int doubleClicks = watcher_.doubleClicks;
    const int presses = watcher_.presses + 2;
    const int releases = watcher_.releases + 2;
    // The server waits each delay out itself, so the timing holds however busy this process is.
    Button(kLeftButton, true, 0);
    Button(kLeftButton, false, 40);
    Button(kLeftButton, true, 50);
    Button(kLeftButton, false, 40);
    Flush();
    x_->sinceClick.start();
    x_->clickedAt = at;
    AwaitCounts(presses, releases);
    return watcher_.doubleClicks > doubleClicks;
}

void ServerPointer::DoubleClickOnFrame(QPoint at)
{
    if (x_->display == nullptr) return;
    Motion(at, 0);
    Button(kLeftButton, true, 20);
    Button(kLeftButton, false, 40);
    Button(kLeftButton, true, 50);
    Button(kLeftButton, false, 40);
    Flush();
    watcher_.lastMove = QPoint(-1, -1);
}

void ServerPointer::Drag(QPoint from, std::initializer_list<QPoint> via)
{
    MoveTo(from);
    if (x_->display == nullptr || via.size() == 0) return;
    const QPoint end = *std::prev(via.end());
    const int presses = watcher_.presses + 1;
    const int releases = watcher_.releases + 1;
    Button(kLeftButton, true, 0);
    for (const QPoint& at : via) Motion(at, 20);
    Flush();
    AwaitMove(end);
    Button(kLeftButton, false, 20);
    Flush();
    x_->sinceClick.start();
    x_->clickedAt = end;
    AwaitCounts(presses, releases);
}

void ServerPointer::ClickOnFrame(QPoint at)
{
    if (x_->display == nullptr) return;
    Motion(at, 0);
    Button(kLeftButton, true, 20);
    Button(kLeftButton, false, 40);
    Flush();
    watcher_.lastMove = QPoint(-1, -1);
}

void ServerPointer::Wheel(QPoint at, int notches)
{
    MoveTo(at);
    if (x_->display == nullptr) return;
    const int wheels = watcher_.wheels + std::abs(notches);
    const unsigned button = notches > 0 ? kWheelDown : kWheelUp;
    for (int i = 0; i < std::abs(notches); ++i) {
        Button(button, true, 30);
        Button(button, false, 10);
    }
    Flush();
    EXPECT_TRUE(WaitFor([&] { return watcher_.wheels >= wheels; }, kArrivalTimeoutMs))
        << "the wheel reached the program " << watcher_.wheels << " times of " << wheels;
    QCoreApplication::processEvents();
}
