#pragma once

#include <QObject>
#include <QPoint>

#include <initializer_list>
#include <memory>

// What the program's windows have received of the pointer, counted once per event at the
// window (before Qt hands it on to a widget): so a test knows that the input it sent through
// the server has arrived, instead of guessing how long that takes.
class InputWatcher final : public QObject {
public:
    InputWatcher();
    ~InputWatcher() override;
    InputWatcher(const InputWatcher&) = delete;
    InputWatcher& operator=(const InputWatcher&) = delete;

    int presses = 0;  // a double click's second press counts here too
    int releases = 0;
    int doubleClicks = 0;
    int wheels = 0;
    QPoint lastMove{-1, -1};  // global

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The pointer of the X server the suite runs on, moved and clicked through the XTest
// extension: its events pass through the server and the window manager exactly as a player's
// mouse's do, with the server's own clock between them. Every call returns once the program
// has received what it sent (or fails the test after a generous time).
class ServerPointer {
public:
    ServerPointer();
    ~ServerPointer();
    ServerPointer(const ServerPointer&) = delete;
    ServerPointer& operator=(const ServerPointer&) = delete;

    // Global (screen) coordinates throughout.
    void MoveTo(QPoint at);
    // Moves there, then presses and lets go of the left button.
    void Click(QPoint at);
    // Two clicks as a player makes them: 40 ms held, 90 ms apart, well inside the double-click
    // interval. Returns whether the program took the second as a double click.
    bool DoubleClick(QPoint at);
    // A double click on what the window manager owns (a window's frame): nothing of it
    // reaches the program, so the caller waits for what the manager does.
    void DoubleClickOnFrame(QPoint at);
    // Presses at `from`, moves with the button held through `via` at a player's pace (20 ms a
    // step) and lets go at the last of them.
    void Drag(QPoint from, std::initializer_list<QPoint> via);
    // One click there, as on a frame's close button.
    void ClickOnFrame(QPoint at);
    // Turns the wheel by `notches` at `at`: positive rolls down (toward the user), negative up.
    void Wheel(QPoint at, int notches);

    [[nodiscard]] const InputWatcher& watcher() const { return watcher_; }

private:
    struct Connection;
    void Button(unsigned button, bool down, unsigned long delayMs);
    void Motion(QPoint at, unsigned long delayMs);
    void Flush();
    void AwaitMove(QPoint at);
    void AwaitCounts(int presses, int releases);

    std::unique_ptr<Connection> x_;
    InputWatcher watcher_;
};
