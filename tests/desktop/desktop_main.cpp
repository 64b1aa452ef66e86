// Entry point of the desktop suite: a real application on the X server that
// scripts/desktop_session.sh started (it names the display in QUILLOMAR_DESKTOP_DISPLAY),
// under its window manager, with a settings folder of the suite's own.

#include "support/user_folders.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests (as the build does to register them) needs no display.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    const QByteArray display = qgetenv("QUILLOMAR_DESKTOP_DISPLAY");
    if (display.isEmpty()) {
        std::fputs("The desktop suite runs on a display of its own: scripts/desktop_session.sh [build folder]\n", stderr);
        return 2;
    }
    // Never the desktop the suite was started from, and never the offscreen platform.
    qputenv("DISPLAY", display);
    qputenv("QT_QPA_PLATFORM", "xcb");
    QTemporaryDir config;
    UseUserFoldersIn(config.path());
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
