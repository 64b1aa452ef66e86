// The main window's start-up and shut-down: folders, settings, language, recent lists and the
// default collection on the way in; what is kept across runs on the way out.

#include "app/board_view.h"
#include "app/game.h"
#include "app/game_keeper.h"
#include "app/main_window.h"
#include "app/play_host.h"
#include "app/version.h"
#include "shell/command_states.h"
#include "shell/command_table.h"
#include "shell/language_dialog.h"
#include "shell/settings_store.h"
#include "shell/strings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>

namespace {

void CreateFolders(ShellState& shell)
{
    if (shell.dataFolder.isEmpty()) shell.dataFolder = shell.currentDirectory;
    const QString puz = shell.dataFolder + QStringLiteral("/Puz");
    const QString col = shell.dataFolder + QStringLiteral("/Col");
    shell.folders.puzzles = puz;
    shell.defaultPuzzleFolder = puz;
    shell.folders.collections = col;
    // A folder that cannot be made is no reason to stop: the dialogs cope.
    for (const QString& folder : {puz, col}) {
        if (!QFileInfo::exists(folder)) QDir().mkpath(folder);
    }
}

void ReadFolders(SettingsStore& store, ShellState& shell)
{
    // A stored value of a foreign type leaves a folder as it started.
    store.ReadText(SettingsKey::Options, QString(kPicturesFolderValue), shell.currentDirectory, shell.folders.pictures);
    store.ReadText(SettingsKey::Options, QString(kCollectionFolderValue), shell.folders.collections,
                   shell.folders.collections);
    store.ReadText(SettingsKey::Options, QString(kPuzzleFolderValue), shell.folders.puzzles, shell.folders.puzzles);
}

void ChooseLanguage(DialogHost& dialogs, QWidget* owner, SettingsStore& store, ShellState& shell)
{
    shell.languageIndex = store.ReadNumber(SettingsKey::Options, QString(kTextLanguageValue), QString(kTextLanguageDefault));
    shell.suppressLanguageDialog = store.ReadNumber(SettingsKey::Options, QString(kSuppressLanguageDialogValue), QString(kSuppressLanguageDialogDefault));
    if (shell.suppressLanguageDialog == 0) {
        shell.helpFilePath = QStringLiteral("Quillomar.hlp");
        RunLanguageDialog(dialogs, owner, shell.languageIndex, shell.suppressLanguageDialog, store);
    }
    // An unknown language gives English texts and no help file.
    shell.languageOffset = kEnglishOffset;
    shell.helpFilePath = shell.currentDirectory;
    if (shell.languageIndex == 0) {
        shell.helpFilePath = shell.currentDirectory + QStringLiteral("/Quillomar.hlp");
    } else if (shell.languageIndex == 1) {
        shell.helpFilePath = shell.currentDirectory + QStringLiteral("/QuillomarEs.hlp");
        shell.languageOffset = kSpanishOffset;
    }
}

}  // namespace

void MainWindow::LoadQtTranslations()
{
    if (game_.shell.languageOffset != kSpanishOffset) return;
    // Qt's own texts (the buttons of message boxes, the file dialogs) in Spanish too; without
    // the catalogue they stay English and nothing else changes.
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(translator.get());
    qtTranslations_ = std::move(translator);
}

void MainWindow::StartUp()
{
    ShellState& shell = game_.shell;
    shell.currentDirectory = QDir::currentPath();
    CreateFolders(shell);
    shell.versionText = QString::fromLatin1(kProgramVersion);
    shell.previewMaxWidth = shell.previewMaxHeight = 100;
    if (!MakeSurface(shell.backgroundSurface, shell.screenWidth, shell.screenHeight)) FreeSurface(shell.backgroundSurface);

    CreateToolbar();
    PlaceBoard();
    CreateTrayHooks();
    playHost_ = std::make_unique<WindowPlayHost>(game_, *board_, *toolbar_, *tooltip_);
    playHost_->SetCursor(PlayCursor::Arrow);
    if (shell.autosavePath.isEmpty())
        shell.autosavePath =
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/autosave.fpp");
    keeper_ = std::make_unique<GameKeeper>(game_, *this, dialogs_, store_, [this] { return PuzzleFileBytes(); });
    for (int id : InterfaceRuleItems()) menus_->SetEnabled(id, false);  // the Simple interface's rule
    CreateFrameScrollBars();

    LoadRecentLists();
    ReadFolders(store_, shell);
    ChooseLanguage(dialogs_, this, store_, shell);
    LoadQtTranslations();
    ReadDefaultCollection();

    setWindowTitle(LoadText(4, shell.languageOffset));
    menus_->LabelMenus(shell.languageOffset);
    UpdateSoundLabel(SoundToggle::Keep);
    SetInterfaceType(shell.interfaceType);
    UpdateCommandStates();
    RebuildRecentMenus();
    ReadOutlineOptions();
    ReadPlayOptions();
    // After the language, so that the question speaks it.
    OfferResume();
    UpdateCommandStates();
}

void MainWindow::ReadDefaultCollection()
{
    ShellState& shell = game_.shell;
    shell.defaultCollectionPath = store_.ReadText(SettingsKey::Options, QString(kDefaultCollectionValue), QString(kDefaultCollectionDefault));
    shell.interfaceType = InterfaceTypeOf(store_.ReadNumber(SettingsKey::Options, QString(kInterfaceTypeValue), QString(kInterfaceTypeDefault)));
    if (shell.defaultCollectionPath.isEmpty())
        shell.interfaceType = InterfaceType::Advanced;
    else
        OpenCollectionFile(shell.defaultCollectionPath);  // its failures are shown and start-up goes on
}

void MainWindow::ReadOutlineOptions()
{
    // Read as the opposite and toggled once, so the flag and its tick agree.
    ShellState& shell = game_.shell;
    shell.drawOutline = store_.ReadNumber(SettingsKey::Options, QString(kOutlineValue), QString(kOutlineDefault)) == 0;
    ToggleOutline(cmd::kDrawOutline);
    shell.drawSetOutline = store_.ReadNumber(SettingsKey::Options, QString(kOutlineSetValue), QString(kOutlineSetDefault)) == 0;
    ToggleOutline(cmd::kDrawSetOutline);
    ShowStatusLine(store_.ReadNumber(SettingsKey::Options, QString(kStatusLineValue), QString(kStatusLineDefault)) != 0);
}

void MainWindow::ShutDown()
{
    if (shutDown_) return;
    shutDown_ = true;
    ShellState& shell = game_.shell;
    if (keeper_) keeper_->AtExit();
    if (game_.puzzle.made) game_.puzzle.Clear();
    game_.play.carrying = false;
    if (playHost_) playHost_->sounds().StopAll();
    store_.WriteText(SettingsKey::Options, QString(kPicturesFolderValue), shell.folders.pictures);
    store_.WriteText(SettingsKey::Options, QString(kCollectionFolderValue), shell.folders.collections);
    store_.WriteText(SettingsKey::Options, QString(kPuzzleFolderValue), shell.folders.puzzles);
    store_.WriteNumber(SettingsKey::Options, QString(kOutlineValue), shell.drawOutline ? 1 : 0);
    store_.WriteNumber(SettingsKey::Options, QString(kOutlineSetValue), shell.drawSetOutline ? 1 : 0);
    for (RecentKind kind : kRecentKinds) SaveRecentList(store_, kind, RecentListOf(kind));
    // The program no longer needs its help.
    if (help_) help_->close();
    FreeSurface(shell.boardSurface);
    FreeSurface(shell.backgroundSurface);
}
