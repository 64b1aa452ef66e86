#pragma once

// What the whole-path fuzz targets share: one Qt application for the whole run, made before
// the first input and never destroyed (Qt cannot be taken down from the exit handlers libFuzzer
// ends in), a folder of its own as the current one and as the user's data folder, and the way an input is left behind.

#include "app/game.h"
#include "app/main_window.h"
#include "shell/settings_store.h"
#include "support/silent_dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

// Starts the offscreen application and makes `folder` current, with the 240 x 160 picture the
// seeds name ("six_by_four.bmp") in it. Both stay reachable for the whole run.
inline QTemporaryDir& StartFuzzApplication(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);
    auto* folder = new QTemporaryDir;
    QDir::setCurrent(folder->path());
    // The window keeps an autosave in the user's data folder: the harness's own, never the
    // machine's.
    qputenv("XDG_DATA_HOME", folder->filePath(QStringLiteral("data")).toUtf8());
    QImage picture(240, 160, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    picture.save(folder->filePath(QStringLiteral("six_by_four.bmp")), "BMP");
    return *folder;
}

// Writes the input as the file at `path`.
inline void WriteInput(const QString& path, const std::uint8_t* data, std::size_t size)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly)) std::abort();
    out.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
}

// Runs what the event loop would between inputs, and deletes what it would delete.
inline void SettleEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A main window shown offscreen over a settings store of its own in the harness's folder, past
// its language dialog, with nobody at its dialogs.
struct FuzzProgram {
    QTemporaryDir& folder;
    QSettings settings{folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat};
    SettingsStore store{settings};
    SilentDialogs dialogs;
    Game game;
    std::unique_ptr<MainWindow> window;

    explicit FuzzProgram(QTemporaryDir& f) : folder(f)
    {
        settings.setValue(QStringLiteral("Options/SupLangDlg"), QStringLiteral("1"));
        window = std::make_unique<MainWindow>(game, dialogs, store);
        window->resize(1280, 800);
        window->show();
        QCoreApplication::processEvents();
        // Fonts and other caches of the libraries are set up once, here, not inside an input.
        window->grab();
    }
};
