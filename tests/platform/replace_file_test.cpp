/*
 * Checks ReplaceFile through its effect on a temporary folder: the first call creates the file,
 * the second replaces its content but keeps its permissions, and a failing call leaves the folder
 * as it was.
 */
#include "platform/replace_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as empty, the same as an empty file.
QByteArray Read(const QString& path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

TEST(ReplaceFile, ReplacesTheNameWholeKeepsPermissionsAndLeavesNothingOnFailure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mine.fpc"));
    ASSERT_TRUE(ReplaceFile(path, "first"));
    EXPECT_EQ(Read(path), QByteArray("first"));
    // Group read is set so that permissions reset to owner-only would be noticed.
    const auto kept = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, kept));
    ASSERT_TRUE(ReplaceFile(path, "second"));
    EXPECT_EQ(Read(path), QByteArray("second"));
    const auto ownerGroupOther = QFileDevice::Permissions::fromInt(0x7077);  // not the "user" mirror of the owner
    EXPECT_EQ(QFile::permissions(path) & ownerGroupOther, kept);

    // A folder that does not exist: nothing is written and nothing is left behind.
    EXPECT_FALSE(ReplaceFile(dir.filePath(QStringLiteral("none/x.fpc")), "lost"));
    // Hidden entries are listed too, so a leftover temporary file with a dot name would fail the
    // comparison.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              QStringList{QStringLiteral("mine.fpc")});
}

}  // namespace
