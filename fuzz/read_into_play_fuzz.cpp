// Reads arbitrary bytes as a puzzle file through a real main window on Qt's offscreen platform:
// the file is checked, the puzzle cut from its header, trays opened, groups and pieces laid out
// and everything drawn. Whatever the bytes, the program must not crash, leak, hang or run out
// of memory (the fuzzer's limits), and a puzzle it lays out must keep every invariant.
//
// The seeds name the picture "six_by_four.bmp", which the harness makes in its own folder, so
// mutations reach past the picture to everything that follows.

#include "app/game.h"
#include "app/main_window.h"
#include "model/invariants.h"
#include "shell/settings_store.h"
#include "support/silent_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// One program for the whole run: made once, as starting a window per input would drown the
// inputs' own work.
struct Program {
    QTemporaryDir folder;
    QSettings settings{folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
    SettingsStore store{settings};
    SilentDialogs dialogs;
    Game game;
    std::unique_ptr<MainWindow> window;
    QString file = folder.filePath(QStringLiteral("input.fpp"));

    Program()
    {
        QDir::setCurrent(folder.path());
        settings.setValue(QStringLiteral("Options/SupLangDlg"), QStringLiteral("1"));
        QImage picture(240, 160, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        picture.save(folder.filePath(QStringLiteral("six_by_four.bmp")), "BMP");
        window = std::make_unique<MainWindow>(game, dialogs, store);
        window->resize(1280, 800);
        window->show();
        QCoreApplication::processEvents();
        // Fonts and other caches of the libraries are set up once, here, not inside an input.
        window->grab();
    }
};

// Made once and never destroyed: Qt cannot be taken down from the exit handlers that libFuzzer
// ends in. Both stay reachable, so no leak is reported for them.
QApplication* application = nullptr;
Program* program = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    application = new QApplication(*argc, *argv);
    program = new Program;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        QFile out(program->file);
        if (!out.open(QIODevice::WriteOnly)) std::abort();
        out.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    program->window->ReadPuzzleFile(program->file);
    QCoreApplication::processEvents();
    // What the event loop would delete between inputs (the windows of trays closed by the next
    // read) is deleted here, as no event loop runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (program->game.puzzle.made && !CheckPuzzleInvariants(program->game.puzzle).empty()) __builtin_trap();
    return 0;
}
