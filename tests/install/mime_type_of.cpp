// Prints the file type the shared MIME database gives each file named, one a line, as a
// desktop's file manager would see it: mime_type_of <file>...
// scripts/install_check.sh points XDG_DATA_DIRS at an installed prefix to check its types.

#include <QCoreApplication>
#include <QMimeDatabase>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QMimeDatabase types;
    for (const QString& file : QCoreApplication::arguments().mid(1))
        std::printf("%s\n", qPrintable(types.mimeTypeForFile(file).name()));
    return 0;
}
