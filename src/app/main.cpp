/*
 * Sets up the application and its settings, then runs one of three courses: print a text and exit,
 * open a file and save its puzzle for a test, or show the window and enter the event loop. The
 * settings are opened before the arguments are parsed because the option texts depend on the
 * stored language.
 */
#include "app/command_line.h"
#include "app/game.h"
#include "app/launch.h"
#include "app/main_window.h"
#include "app/version.h"
#include "shell/dialogs.h"
#include "shell/settings_store.h"

#include <QApplication>
#include <QSettings>

#include <cstdio>
#include <memory>
#include <variant>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillomar"));
    QApplication::setOrganizationName(QStringLiteral("Varnel Software"));
    QApplication::setApplicationVersion(QString::fromLatin1(kProgramVersion));
    // Desktops match the running window to the menu entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.varnelsoftware.Quillomar"));

    QSettings settings(QStringLiteral("Varnel Software"), QStringLiteral("Quillomar"));
    SettingsStore store(settings);
    // QApplication has already taken out the options Qt handles itself, so the parser does not
    // meet them.
    const auto parsed = ParseCommandLine(QApplication::arguments(), StoredLanguageOffset(store));
    if (const auto* exit = std::get_if<CommandLineExit>(&parsed)) {
        std::fputs(exit->text.toLocal8Bit().constData(), exit->exitCode == 0 ? stdout : stderr);
        return exit->exitCode;
    }
    const StartRequest& request = std::get<StartRequest>(parsed);

    // The game, the dialogs and the store are declared before the window, so they are destroyed
    // after it. The window keeps references to all three and still runs ShutDown() in its
    // destructor.
    auto game = std::make_unique<Game>();
    QtDialogHost dialogs;
    const std::unique_ptr<MainWindow> window = LaunchMainWindow(*game, dialogs, store, request);
    if (!request.savePuzzleTo.isEmpty()) {
        QCoreApplication::processEvents();  // the trays' windows settle where the file put them
        return SavePuzzleInPlay(game->puzzle, request.savePuzzleTo) ? 0 : 1;
    }
    return QApplication::exec();
}
