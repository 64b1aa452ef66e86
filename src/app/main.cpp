#include "app/game.h"
#include "app/main_window.h"
#include "shell/dialogs.h"
#include "shell/settings_store.h"

#include <QApplication>
#include <QSettings>

#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillomar"));
    QApplication::setOrganizationName(QStringLiteral("Varnel Software"));

    auto game = std::make_unique<Game>();
    QtDialogHost dialogs;
    QSettings settings(QStringLiteral("Varnel Software"), QStringLiteral("Quillomar"));
    SettingsStore store(settings);
    MainWindow window(*game, dialogs, store);
    window.showMaximized();
    return QApplication::exec();
}
