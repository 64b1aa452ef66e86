// Starts a real main window on Qt's offscreen platform over a settings store whose file holds
// arbitrary bytes, then shuts it down, which writes the settings back. Every value the program
// reads at start-up (language, interface, outlines, folders, recent lists, the default
// collection) comes from the input; nothing may crash, leak, hang or run out of memory.
//
// The seeds name "default.fpc", a collection of one entry that the harness saves in its folder
// at the start, so a mutated store still reaches opening a collection at start-up.

#include "support_program.h"

#include "app/game.h"
#include "app/main_window.h"
#include "collection/collection.h"
#include "shell/settings_store.h"
#include "support/silent_dialogs.h"

#include <QSettings>

#include <memory>

namespace {

struct Harness {
    QTemporaryDir& folder;
    SilentDialogs dialogs;
    QString file = folder.filePath(QStringLiteral("settings.ini"));

    explicit Harness(QTemporaryDir& f) : folder(f)
    {
        Collection collection;
        PuzzleSettings settings;
        settings.width = 240;
        settings.height = 160;
        settings.columns = 6;
        settings.rows = 4;
        collection.AddEntry(folder.filePath(QStringLiteral("six_by_four.bmp")), settings);
        collection.setFileName(folder.filePath(QStringLiteral("default.fpc")));
        if (!collection.Save()) std::abort();
    }
};

Harness* harness = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    harness = new Harness(StartFuzzApplication(argc, argv));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WriteInput(harness->file, data, size);
    {
        QSettings settings(harness->file, QSettings::IniFormat);
        SettingsStore store(settings);
        Game game;
        MainWindow window(game, harness->dialogs, store);
        window.resize(1024, 700);
        window.show();
        SettleEvents();
    }
    SettleEvents();
    return 0;
}
