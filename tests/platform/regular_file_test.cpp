/*
 * Runs OpenRegularFile over a table of paths, of which just the regular file may open, and checks
 * that the return value, the state of the QFile and the bytes read all agree.
 */
#include "platform/regular_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(OpenRegularFile, OpensRegularFilesOnlyAndNeverWaits)
{
    QTemporaryDir dir;
    const QString regular = dir.filePath(QStringLiteral("puzzle.fpp"));
    {
        // The inner scope closes the file, so its bytes are written out before the cases read
        // them.
        QFile out(regular);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("bytes");
    }
    const QString pipe = dir.filePath(QStringLiteral("pipe.fpp"));
    // A plain blocking open of a pipe for reading waits until a writer appears, so a regression
    // here would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString link = dir.filePath(QStringLiteral("link.fpp"));
    ASSERT_TRUE(QFile::link(pipe, link));
    struct Case {
        const char* what;
        QString path;
        bool opens;
    };
    const Case cases[] = {
        {"a regular file", regular, true},
        {"a pipe nobody writes to", pipe, false},
        {"a link to the pipe", link, false},
        {"a folder", dir.path(), false},
        {"a device", QStringLiteral("/dev/null"), false},
        {"nothing there", dir.filePath(QStringLiteral("missing.fpp")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile file;
        EXPECT_EQ(OpenRegularFile(file, c.path), c.opens);
        EXPECT_EQ(file.isOpen(), c.opens);
        EXPECT_EQ(file.readAll(), c.opens ? QByteArray("bytes") : QByteArray());
    }
}

}  // namespace
