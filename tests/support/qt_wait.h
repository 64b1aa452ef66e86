#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <functional>

// Runs the event loop until `condition` holds or `timeoutMs` has passed; answers the condition.
inline bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QTest::qWait(5);
    }
    return true;
}

// Moves the pointer, no button held, to `pos` in `widget`'s coordinates through the window
// system, so it reaches whatever widget lies there (a disabled button's moves go on to its
// parent) exactly as a real pointer's would.
inline void MovePointer(QWidget* widget, QPoint pos)
{
    QWidget* window = widget->window();
    QTest::mouseMove(window->windowHandle(), widget->mapTo(window, pos));
    QCoreApplication::processEvents();
}
