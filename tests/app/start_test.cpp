/*
 * Exercises how the program starts, from the raw argument list to a running window. The first
 * group of tests hands argument lists to the parser and looks at which of its two results comes
 * back: a request to go on to the window, or an exit code with a text. The second group launches a
 * real window over a fixture with its own folder, settings and scripted dialogs, then reads the
 * outcome from the game state, the recent lists and the recorded messages. Settings, files and
 * dialog answers have to be in place before the launch, because the file is opened during it.
 */
#include "app_fixture.h"

#include "app/command_line.h"
#include "app/launch.h"
#include "app/version.h"
#include "collection/collection.h"
#include "shell/strings.h"
#include "support/file_bytes.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <variant>

namespace {

// The macro has to expand to a string literal, since it is joined to the file name at compile
// time.
const QString kFixture = QStringLiteral(QUILLOMAR_FIXTURES "/six_by_four.fpp");

// The parser expects the program's name as the first argument, as in argv, so it is put in front
// here and the tables below list only what a user would type.
std::variant<StartRequest, CommandLineExit> Parse(QStringList arguments, int languageOffset = kEnglishOffset)
{
    arguments.prepend(QStringLiteral("quillomar"));
    return ParseCommandLine(arguments, languageOffset);
}

TEST(CommandLine, ArgumentsThatGoOnToTheWindow)
{
    struct Case {
        QStringList arguments;
        QString file;
        bool fromMenu;
        QString savePuzzleTo;
    };
    // Options are accepted before or after the file, and a bare "--" ends them, so what follows it
    // is a file even if it looks like an option.
    const Case cases[] = {
        {{}, {}, false, {}},
        {{"picture.bmp"}, "picture.bmp", false, {}},
        {{"--from-menu", "Puz/mine.fpp"}, "Puz/mine.fpp", true, {}},
        {{"mine.fpc", "--from-menu"}, "mine.fpc", true, {}},
        {{"--from-menu"}, {}, true, {}},
        {{"--save-puzzle-and-quit", "out.fpp", "in.fpp"}, "in.fpp", false, "out.fpp"},
        {{"--", "--from-menu"}, "--from-menu", false, {}},  // a file of that name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const auto parsed = Parse(c.arguments);
        // A fatal check, because std::get on the other alternative would throw instead of
        // reporting a failed case.
        ASSERT_TRUE(std::holds_alternative<StartRequest>(parsed));
        const StartRequest& request = std::get<StartRequest>(parsed);
        EXPECT_EQ(request.file, c.file);
        EXPECT_EQ(request.fromMenu, c.fromMenu);
        EXPECT_EQ(request.savePuzzleTo, c.savePuzzleTo);
    }
}

TEST(CommandLine, ArgumentsThatEndTheRunAtOnce)
{
    const QString version = QStringLiteral("Quillomar %1\n").arg(QLatin1String(kProgramVersion));
    struct Case {
        QStringList arguments;
        int exitCode;
        QString text;  // the whole answer, or empty when only its start is checked below
    };
    // Exit code 0 goes with an answer the user asked for, 1 with arguments that can't be used.
    // Asking for the version wins even when a file is given as well, while two files are refused.
    const Case cases[] = {
        {{"--version"}, 0, version},
        {{"-v", "picture.bmp"}, 0, version},
        {{"one.bmp", "two.bmp"}, 1, LoadText(243, kEnglishOffset) + QLatin1Char('\n')},
        {{"--no-such-option"}, 1, QStringLiteral("Unknown option 'no-such-option'.\n")},
        {{"--save-puzzle-and-quit"}, 1, QStringLiteral("Missing value after '--save-puzzle-and-quit'.\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const auto parsed = Parse(c.arguments);
        ASSERT_TRUE(std::holds_alternative<CommandLineExit>(parsed));
        EXPECT_EQ(std::get<CommandLineExit>(parsed).exitCode, c.exitCode);
        EXPECT_EQ(std::get<CommandLineExit>(parsed).text, c.text);
    }
    EXPECT_EQ(QString::fromLatin1(kProgramVersion), QStringLiteral("1.0.0"));  // the project's version
}

// The option for saving a puzzle and quitting is parsed like the others but must stay out of the
// help text, which the last check holds to. For the long descriptions, section with 0 and 3 takes
// fields 0 to 3 inclusive, so the first four words are compared.
TEST(CommandLine, HelpInTheStoredLanguageWithoutTheTestOption)
{
    for (int language : {kEnglishOffset, kSpanishOffset}) {
        SCOPED_TRACE(language);
        const auto parsed = Parse({QStringLiteral("--help")}, language);
        ASSERT_TRUE(std::holds_alternative<CommandLineExit>(parsed));
        const CommandLineExit& exit = std::get<CommandLineExit>(parsed);
        EXPECT_EQ(exit.exitCode, 0);
        EXPECT_TRUE(exit.text.contains(QStringLiteral("[options] [") + LoadText(241, language) + QLatin1Char(']')));
        EXPECT_TRUE(exit.text.contains(QStringLiteral("--from-menu")));
        EXPECT_TRUE(exit.text.contains(LoadText(4, language)));
        // Qt wraps long descriptions: the first words of each are enough.
        for (int id : {240, 242, 244, 245})
            EXPECT_TRUE(exit.text.contains(LoadText(id, language).section(QLatin1Char(' '), 0, 3))) << id;
        EXPECT_FALSE(exit.text.contains(QStringLiteral("save-puzzle")));
    }
}

// Reading the language must have no side effect: with nothing stored the answer is English and the
// key is still absent afterwards. A stored "1" gives Spanish, and a value outside the known
// languages, such as "7", falls back to English.
TEST(CommandLine, TheLanguageOfHelpIsReadWithoutStoringAnything)
{
    AppFixture f;
    EXPECT_EQ(StoredLanguageOffset(f.store), kEnglishOffset);
    EXPECT_FALSE(f.settings.contains(QStringLiteral("Options/TextLanguage")));
    f.settings.setValue(QStringLiteral("Options/TextLanguage"), QStringLiteral("1"));
    EXPECT_EQ(StoredLanguageOffset(f.store), kSpanishOffset);
    f.settings.setValue(QStringLiteral("Options/TextLanguage"), QStringLiteral("7"));
    EXPECT_EQ(StoredLanguageOffset(f.store), kEnglishOffset);
}

// Only the last extension of the file name counts, in either case of letters. "holiday.fpp.png" is
// therefore a picture, a dot in a folder name has no say, and "fpp" without a dot has no
// extension. Whatever is neither a puzzle nor a collection is treated as a picture.
TEST(CommandLine, TheExtensionChoosesTheCommand)
{
    const std::pair<const char*, RecentKind> cases[] = {
        {"mine.fpp", RecentKind::Puzzles},
        {"/home/me/Puz/MINE.FPP", RecentKind::Puzzles},
        {"mine.fpc", RecentKind::Collections},
        {"mine.Fpc", RecentKind::Collections},
        {"holiday.jpg", RecentKind::Pictures},
        {"holiday", RecentKind::Pictures},
        {"holiday.fpp.png", RecentKind::Pictures},
        {"Col.fpc/holiday.bmp", RecentKind::Pictures},
        {"fpp", RecentKind::Pictures},
    };
    for (const auto& [path, kind] : cases) EXPECT_EQ(KindOfFileToOpen(QString::fromLatin1(path)), kind) << path;
}

// A program started with a file: the file opens through the window's own command once the
// window has started up.
struct StartedWithFile : AppFixture {
    std::vector<QString> dialogsShown;  // "language" or "dimensions", in order

    // With this value stored, the launch doesn't ask for the language. A test that wants the
    // question clears the settings after construction and before Launch.
    StartedWithFile()
    {
        // A settled program, unless a test wants the first start.
        settings.setValue(QStringLiteral("Options/SupLangDlg"), QStringLiteral("1"));
    }

    void Launch(const QString& file, bool fromMenu = false)
    {
        window = LaunchMainWindow(*game, dialogs, store, {.file = file, .fromMenu = fromMenu, .savePuzzleTo = {}});
        // Runs the work still queued on the event loop, so that a test can check the result as
        // soon as Launch returns.
        QCoreApplication::processEvents();
    }

    // Records each of the program's dialogs and answers it: English for the language, the
    // picture's own size and 4 x 3 pieces for the dimensions.
    void RecordDialogs()
    {
        // The order matters: AnswerDimensions installs the handler that gives the answers, which
        // is then copied and wrapped. The copy is captured by value because the member it came
        // from is overwritten by the wrapper, which would otherwise end up calling itself.
        AnswerDimensions(240, 160, 4, 3);
        auto answer = dialogs.onDialog;
        dialogs.onDialog = [this, answer](QDialog& dialog) {
            // The language dialog is recognised by its Spanish button; any other dialog is
            // recorded as "dimensions", so a new kind of dialog would need a test of its own here.
            const bool language = dialog.findChild<QRadioButton*>(QStringLiteral("spanishButton")) != nullptr;
            dialogsShown.push_back(language ? QStringLiteral("language") : QStringLiteral("dimensions"));
            answer(dialog);
        };
    }

    // Writes a collection with a single entry, a 120 x 80 picture cut into 4 x 3 pieces. The
    // encoding is checked with EXPECT because a fatal assertion can't be used in a function that
    // returns a value; on failure an empty file is written and the test goes on.
    QString MakeCollection()
    {
        const QString picture = MakePicture(120, 80, "BMP", QStringLiteral("entry"));
        CollectionEntry entry{.picturePath = picture, .columns = 4, .rows = 3};
        const auto bytes = EncodeCollection(std::span(&entry, 1));
        EXPECT_TRUE(bytes.has_value());
        const QString path = dir.filePath(QStringLiteral("mine.fpc"));
        WriteFile(path, bytes.value_or(QByteArray()));
        return path;
    }

    // Tests open a copy in the run's own folder, so the shared fixture is only ever read.
    QString CopyFixture()
    {
        MakePicture(240, 160, "BMP", QStringLiteral("six_by_four"));  // where the file says it is
        const QString path = dir.filePath(QStringLiteral("six_by_four.fpp"));
        WriteFile(path, ReadBytes(kFixture));
        return path;
    }
};

TEST(StartWithFile, APictureAsksItsSizeAndPieces)
{
    StartedWithFile f;
    f.RecordDialogs();
    f.MakePicture(240, 160);
    // Given relative to the folder the program starts in, kept whole in the recent list.
    f.Launch(QStringLiteral("picture.bmp"));
    const QString whole = f.dir.filePath(QStringLiteral("picture.bmp"));
    // Two dialogs are expected, one for the size and one for the pieces, and the recorder gives
    // both the same label.
    EXPECT_EQ(f.dialogsShown, (std::vector<QString>{"dimensions", "dimensions"}));
    EXPECT_TRUE(f.dialogs.messages.empty());
    EXPECT_TRUE(f.game->shell.pictureLoaded);
    EXPECT_EQ(QString::fromStdString(f.game->settings.currentPicturePath), whole);
    EXPECT_EQ(f.game->settings.columns, 4);
    EXPECT_EQ(f.game->shell.recentPictures.entries[0], whole);
    // Opening a picture only prepares a puzzle; none exists until Make is pressed.
    EXPECT_FALSE(f.game->puzzle.made);
    EXPECT_TRUE(f.button(1003)->isEnabled());  // Make, as after Open Image
}

TEST(StartWithFile, APuzzleFileIsInPlayAsSaved)
{
    StartedWithFile f;
    const QString path = f.CopyFixture();
    f.Launch(path);
    const Puzzle& p = f.game->puzzle;
    // Fatal, because the counts and the saving below mean nothing without a puzzle.
    ASSERT_TRUE(p.made);
    EXPECT_TRUE(f.dialogs.messages.empty());
    EXPECT_EQ(p.pieceCount, 24);
    EXPECT_EQ(p.trayCount(), 2);
    EXPECT_EQ(f.game->shell.recentPuzzles.entries[0], path);
    // What the run holds is the file itself: saved again, byte for byte.
    const QString again = f.dir.filePath(QStringLiteral("again.fpp"));
    ASSERT_TRUE(SavePuzzleInPlay(p, again));
    EXPECT_EQ(ReadBytes(again), ReadBytes(kFixture));
}

TEST(StartWithFile, ACollectionOpensAtItsFirstEntry)
{
    StartedWithFile f;
    const QString path = f.MakeCollection();
    f.Launch(path);
    EXPECT_TRUE(f.dialogs.messages.empty());
    EXPECT_TRUE(f.game->shell.collectionOpen);
    EXPECT_EQ(f.game->collection.count(), 1);
    EXPECT_EQ(f.game->collection.fileName(), path);
    // The 4 columns come from the entry written by MakeCollection, which shows that the entry
    // itself was loaded and not just the list.
    EXPECT_EQ(f.game->settings.columns, 4);
    EXPECT_EQ(f.game->shell.recentCollections.entries[0], path);
}

TEST(StartWithFile, TheLanguageOfAFirstStartIsAskedBeforeTheFile)
{
    StartedWithFile f;
    // Removes the value stored by the constructor, which turns this into a first start.
    f.settings.clear();
    f.RecordDialogs();
    f.Launch(f.MakePicture(240, 160));
    EXPECT_EQ(f.dialogsShown, (std::vector<QString>{"language", "dimensions", "dimensions"}));
}

// What a file that cannot be read tells the player, given at start or chosen through its menu
// command in a program of its own.
TEST(StartWithFile, AnUnreadableFileGetsTheMenuCommandsMessageAndTheWindowStays)
{
    struct Case {
        const char* name;
        QByteArray bytes;  // the file's content; null for no file at all
        int menuItem;
    };
    // The menu item in each row must be the command that the file's extension leads to at start,
    // or the two runs would be compared on different messages. Each kind is tried both missing and
    // with content that can't be read.
    const Case cases[] = {
        {"nowhere.bmp", {}, cmd::kOpenImage},
        {"broken.jpg", "no picture in here", cmd::kOpenImage},
        {"nowhere.fpp", {}, cmd::kOpenSavedPuzzle},
        {"broken.fpp", "v001.0 and nothing more", cmd::kOpenSavedPuzzle},
        {"other.fpp", "v002.0 of a later program", cmd::kOpenSavedPuzzle},
        {"nowhere.fpc", {}, cmd::kOpenCollection},
        {"broken.fpc", "not a collection", cmd::kOpenCollection},
    };
    // The two programs run in folders of their own: their paths are left out.
    const auto told = [](const StartedWithFile& run) {
        // Each run has a different temporary folder, so "/tmp/a/broken.fpp" and
        // "/tmp/b/broken.fpp" both become "<dir>/broken.fpp" and can be compared.
        std::vector<std::string> texts;
        for (const ScriptedDialogs::Message& m : run.dialogs.messages)
            texts.push_back(QString(m.caption + QLatin1Char('|') + m.text).replace(run.dir.path(), "<dir>").toStdString());
        return texts;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> throughMenu;
        {
            // The inner scope ends this program, with its window and folder, before the second one
            // starts; only the collected texts outlive it.
            StartedWithFile menu;
            const QString path = menu.dir.filePath(QString::fromLatin1(c.name));
            if (!c.bytes.isNull()) WriteFile(path, c.bytes);
            menu.Start();
            // Queued before the command is triggered, as the answer to its file dialog.
            menu.dialogs.paths.push_back(path);
            menu.action(c.menuItem)->trigger();
            throughMenu = told(menu);
        }
        StartedWithFile f;
        const QString path = f.dir.filePath(QString::fromLatin1(c.name));
        if (!c.bytes.isNull()) WriteFile(path, c.bytes);
        f.Launch(path);
        // Without this check two runs that both said nothing would count as equal.
        EXPECT_FALSE(throughMenu.empty());
        EXPECT_EQ(told(f), throughMenu);
        EXPECT_TRUE(f.window->isVisible());
        EXPECT_FALSE(f.game->puzzle.made);
        EXPECT_FALSE(f.game->shell.collectionOpen);
        // A file that failed to open must not enter any recent list.
        for (const RecentList* list : {&f.game->shell.recentPictures, &f.game->shell.recentPuzzles,
                                       &f.game->shell.recentCollections})
            EXPECT_EQ(list->count, 0);
    }
}

TEST(StartWithFile, FromTheMenuTheFoldersAreKeptInTheUsersDataFolder)
{
    QTemporaryDir dataHome;
    // A null result means the variable was not set, which the last line needs to know to restore
    // the environment as it was.
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    for (bool fromMenu : {false, true}) {
        SCOPED_TRACE(fromMenu);
        StartedWithFile f;
        f.Launch({}, fromMenu);
        const ShellState& shell = f.game->shell;
        const QString base = fromMenu ? shell.dataFolder : f.dir.path();
        // The added slash keeps a sibling from matching: "/tmp/ab" starts with "/tmp/a" but not
        // with "/tmp/a/".
        EXPECT_EQ(fromMenu, shell.dataFolder.startsWith(dataHome.path() + QLatin1Char('/'))) << shell.dataFolder.toStdString();
        for (const char* folder : {"Puz", "Col"}) {
            EXPECT_TRUE(QFileInfo(base + QLatin1Char('/') + QLatin1String(folder)).isDir()) << folder;
            // Started from the menu, the program must create neither folder in the place it was
            // started from.
            EXPECT_EQ(QFileInfo::exists(f.dir.filePath(QLatin1String(folder))), !fromMenu) << folder;
        }
        EXPECT_EQ(shell.defaultPuzzleFolder, base + QStringLiteral("/Puz"));
        EXPECT_EQ(shell.folders.collections, base + QStringLiteral("/Col"));
        // The help files that replace the built-in help are still looked for where it started.
        EXPECT_EQ(shell.helpFilePath, f.dir.filePath(QStringLiteral("Quillomar.hlp")));
    }
    // The loop uses only non-fatal checks, so this line is reached even when one fails. A fatal
    // one would return early and leave later tests with a data folder that has been deleted.
    if (before.isNull()) qunsetenv("XDG_DATA_HOME"); else qputenv("XDG_DATA_HOME", before);
}

// Saving without a puzzle has to report failure and must not leave an empty file behind.
TEST(StartWithFile, NoPuzzleInPlayIsNothingToSave)
{
    StartedWithFile f;
    f.Launch({});
    const QString out = f.dir.filePath(QStringLiteral("out.fpp"));
    EXPECT_FALSE(SavePuzzleInPlay(f.game->puzzle, out));
    EXPECT_FALSE(QFileInfo::exists(out));
}

}  // namespace
