// Entry point of the test suites that need Qt: an application on the offscreen platform, and
// a settings store and a data folder (where the autosave goes) of the suite's own in a
// temporary folder, so no test touches the user's.

#include "support/user_folders.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    UseUserFoldersIn(config.path());
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
