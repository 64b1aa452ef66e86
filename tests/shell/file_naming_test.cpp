/*
 * Checks by tables of paths how a path is cut into folder and name, and how a puzzle's file path
 * is built from a folder, the picture's path and an extension. Both functions get plain strings,
 * and no file is created here.
 */
#include "shell/file_naming.h"

#include <gtest/gtest.h>

namespace {

TEST(SplitPath, CutsAtTheLastSeparator)
{
    struct Case {
        QString path;
        QString folder;
        QString name;
    };
    // The cutting slash goes into neither part, so "/b.fpc" and "b.fpc" both give an empty folder
    // and can't be told apart afterwards.
    const Case cases[] = {
        {"/home/player/Col/b.fpc", "/home/player/Col", "b.fpc"},
        {"/b.fpc", "", "b.fpc"},
        {"/home/player/", "/home/player", ""},
        {"b.fpc", "", "b.fpc"},
        {"", "", ""},
        {"C:/A/b.fpc", "C:/A", "b.fpc"},
        {"/a/odd\\name.fpc", "/a", "odd\\name.fpc"},  // a backslash is part of a name here
    };
    for (const Case& c : cases) {
        const PathParts parts = SplitPath(c.path);
        EXPECT_EQ(parts.folder, c.folder) << c.path.toStdString();
        EXPECT_EQ(parts.name, c.name) << c.path.toStdString();
    }
}

TEST(AutomaticPuzzleName, TakesThePictureNameUpToItsFirstDot)
{
    const QString folder = "/home/player/Puz";
    struct Case {
        QString source;
        QString expected;
    };
    // Dots count only after the last slash: "my.pictures/Playa" keeps "Playa", while ".oculta.png"
    // has its first dot in front and leaves an empty name.
    const Case cases[] = {
        {"/home/player/Fotos/Playa.Agosto.jpg", "/home/player/Puz/Playa.fpp"},
        {"/home/player/Fotos/Playa.jpg", "/home/player/Puz/Playa.fpp"},
        {"/home/player/Fotos/Playa", "/home/player/Puz/Playa.fpp"},
        {"/home/player/my.pictures/Playa", "/home/player/Puz/Playa.fpp"},
        {QString::fromUtf8("/fotos/Año Nuevo.jpeg"), QString::fromUtf8("/home/player/Puz/Año Nuevo.fpp")},
        {"Playa.jpg", "/home/player/Puz/Playa.fpp"},
        {"/fotos/.oculta.png", "/home/player/Puz/.fpp"},
        {"", "/home/player/Puz/.fpp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutomaticPuzzleName(folder, c.source, ".fpp"), c.expected) << c.source.toStdString();
}

TEST(AutomaticPuzzleName, LongPathsAreKeptWhole)
{
    // The expected path has 301 + 1 + 300 + 4 = 606 characters, so a shorter fixed buffer would
    // show.
    const QString folder = "/" + QString(300, u'd');
    const QString name = QString(300, u'n');
    EXPECT_EQ(AutomaticPuzzleName(folder, "/p/" + name + ".jpg", ".fpp"), folder + "/" + name + ".fpp");
}

}  // namespace
