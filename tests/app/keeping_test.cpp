#include "app_fixture.h"

#include "app/game_keeper.h"
#include "app/progress_watch.h"
#include "model/puzzle_file.h"
#include "play/carry.h"
#include "play/render.h"
#include "shell/strings.h"
#include "support/qt_wait.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <map>
#include <random>
#include <unistd.h>

namespace {

const QString kQuestion = QStringLiteral("The puzzle in play has changed since it was last saved. Save it first?");

// The program with a made puzzle of 3 x 2 pieces, its window active, played by the pointer.
struct KeepApp : AppFixture {
    explicit KeepApp(int intervalMs = 60000) { game->shell.autosaveIntervalMs = intervalMs; }

    void Begin()
    {
        StartWithPuzzle(240, 160, 3, 2);
        ASSERT_TRUE(game->puzzle.made);
        Activate();
    }
    void Activate()
    {
        window->activateWindow();
        ASSERT_TRUE(WaitFor([&] { return window->isActiveWindow(); })) << "the window never became active";
    }

    QPoint OnWindow(Point p) const { return window->board().viewport()->mapTo(window.get(), QPoint(p.x, p.y)); }
    void MoveTo(Point p) { QTest::mouseMove(window->windowHandle(), OnWindow(p)); }
    void ClickOn(Point p) { QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, OnWindow(p)); }
    Puzzle& puzzle() const { return game->puzzle; }
    Piece& piece(int i) const { return game->puzzle.piece(i); }
    Point Centre(int i) const
    {
        const Rect body = piece(i).GetBounds({.atPosition = true, .withoutKnobs = true});
        return {(body.left + body.right) / 2, (body.top + body.bottom) / 2};
    }
    // The loose piece on top of all others: its centre is surely its own.
    int TopLoosePiece() const
    {
        for (auto level = puzzle().order.rbegin(); level != puzzle().order.rend(); ++level)
            if (!piece(*level).set && piece(*level).holder == &puzzle().board) return *level;
        return -1;
    }
    // Picks the top loose piece up by the pointer and puts it down with its grab point `by`
    // away (or the other way, where that leaves the board): a move of play.
    void CarryTopPiece(Point by = {37, 23})
    {
        const int top = TopLoosePiece();
        ASSERT_GE(top, 0);
        const Point grab = Centre(top);
        const QSize board = window->board().viewport()->size();
        const auto along = [](int from, int step, int low, int high) {
            return from + step >= low && from + step < high ? from + step : from - step;
        };
        const Point to{along(grab.x, by.x, 10, board.width() - 10),
                       along(grab.y, by.y, game->shell.boardTop + 10, board.height() - 10)};
        MoveTo(grab);
        ClickOn(grab);
        ASSERT_TRUE(game->play.carrying);
        MoveTo(to);
        ClickOn(to);
        ASSERT_FALSE(game->play.carrying) << "not put down at " << to.x << ", " << to.y;
    }

    [[nodiscard]] int Questions() const
    {
        return static_cast<int>(std::count_if(dialogs.messages.begin(), dialogs.messages.end(),
                                              [](const ScriptedDialogs::Message& m) { return m.text == kQuestion; }));
    }
    [[nodiscard]] QByteArray Autosave() const
    {
        QFile file(AutosavePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// Everything a command could touch: the puzzle as its file would hold it (nothing when none
// is made), the picture and collection entry shown, and every file under the program's folder.
struct Snapshot {
    QByteArray puzzle;
    std::string picture;
    int entries = 0;
    std::map<QString, QByteArray> files;

    bool operator==(const Snapshot&) const = default;
};

Snapshot SnapshotOf(const AppFixture& f)
{
    Snapshot s;
    if (f.game->puzzle.made) s.puzzle = SerializePuzzle(f.game->puzzle);
    s.picture = f.game->settings.currentPicturePath;
    s.entries = f.game->collection.count();
    QDirIterator it(f.dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.fileName().endsWith(QStringLiteral(".lock"))) continue;
        s.files[file.fileName()] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?");
    }
    return s;
}

// What identifies a state of play: every piece's place, level, group, holder and set flag.
QByteArray StateKey(const std::vector<PieceFileRecord>& pieces)
{
    QByteArray text;
    for (const PieceFileRecord& p : pieces)
        text += QByteArray::number(p.x) + ',' + QByteArray::number(p.y) + ',' + QByteArray::number(p.level) + ',' +
                QByteArray::number(p.groupId) + ',' + QByteArray::number(p.trayId) + (p.set ? "s;" : ";");
    return QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex();
}

TEST(Autosave, WritesTheGameOnlyAfterItChanged)
{
    KeepApp f(40);
    f.Begin();
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    // A puzzle nobody has touched is never written, however long it is played.
    QTest::qWait(300);
    EXPECT_FALSE(QFileInfo::exists(f.AutosavePath()));
    // A piece picked up and put back where it lay changed nothing either.
    const int top = f.TopLoosePiece();
    f.MoveTo(f.Centre(top));
    f.ClickOn(f.Centre(top));
    f.ClickOn(f.Centre(top));
    ASSERT_FALSE(f.game->play.carrying);
    QTest::qWait(300);
    EXPECT_FALSE(QFileInfo::exists(f.AutosavePath()));
    EXPECT_FALSE(f.window->keeper().changed());

    f.CarryTopPiece();
    ASSERT_TRUE(WaitFor([&] { return QFileInfo::exists(f.AutosavePath()); }, 3000)) << "never autosaved";
    EXPECT_EQ(f.Autosave(), SerializePuzzle(f.puzzle()));
    EXPECT_EQ(f.settings.value(QStringLiteral("Options/Autosave Pending")).toString(), QStringLiteral("1"));
    // Once the autosave holds the game it is not written again until the game changes.
    ASSERT_TRUE(QFile::remove(f.AutosavePath()));
    QTest::qWait(300);
    EXPECT_FALSE(QFileInfo::exists(f.AutosavePath()));
    f.CarryTopPiece();
    EXPECT_TRUE(WaitFor([&] { return f.Autosave() == SerializePuzzle(f.puzzle()); }, 3000));
    // Saved by the player, the game has nothing left to resume.
    f.dialogs.paths.push_back(f.dir.filePath(QStringLiteral("mine.fpp")));
    f.action(cmd::kSavePuzzle)->trigger();
    EXPECT_FALSE(f.window->keeper().changed());
    EXPECT_EQ(f.settings.value(QStringLiteral("Options/Autosave Pending")).toString(), QStringLiteral("0"));
}

TEST(Autosave, CountsOnlyPlayWithTheWindowActive)
{
    KeepApp f(60);
    f.Begin();
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(WaitFor([&] { return other.isActiveWindow() && !f.window->isActiveWindow(); }));
    f.CarryTopPiece();
    QTest::qWait(400);
    EXPECT_FALSE(QFileInfo::exists(f.AutosavePath())) << "saved while the window was not active";
    f.Activate();
    EXPECT_TRUE(WaitFor([&] { return QFileInfo::exists(f.AutosavePath()); }, 3000));
}

TEST(Autosave, AFailureIsToldOnceAndPlayGoesOn)
{
    KeepApp f(30);
    // A file stands where the autosave's folder should be.
    const QString blocker = f.dir.filePath(QStringLiteral("blocker"));
    QFile(blocker).open(QIODevice::WriteOnly);
    f.game->shell.autosavePath = blocker + QStringLiteral("/autosave.fpp");
    f.Begin();
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    for (int round = 0; round < 4; ++round) {
        f.CarryTopPiece({20 + 3 * round, 15});
        QTest::qWait(150);
    }
    const auto told = std::count_if(f.dialogs.messages.begin(), f.dialogs.messages.end(), [](const auto& m) {
        return m.text.startsWith(QStringLiteral("The puzzle in play could not be saved automatically to "));
    });
    EXPECT_EQ(told, 1);
    EXPECT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_TRUE(f.window->keeper().changed());
}

// A whole session to its end, then the next start, with the same settings and data folder.
struct TwoSessions : KeepApp {
    TwoSessions() : KeepApp(60000) {}

    // Ends the session as a player does, the window closed and the question answered.
    void Close(MessageAnswer answer)
    {
        dialogs.answers.push_back(answer);
        window->close();
        window.reset();
    }
    void StartAgain(MessageAnswer resume)
    {
        dialogs = {};
        dialogs.answers.push_back(resume);
        game = std::make_unique<Game>();
        game->shell.autosavePath = AutosavePath();
        Start();
    }
};

TEST(Resume, TheNextStartOffersTheGameLeftAndOpensExactlyIt)
{
    struct Case {
        const char* name;
        bool savedBefore;  // the player had saved the puzzle under a name of their own
    };
    for (const Case& c : {Case{"never saved", false}, Case{"saved, then changed", true}}) {
        SCOPED_TRACE(c.name);
        TwoSessions f;
        f.Begin();
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        const QString own = f.dir.filePath(QStringLiteral("mine.fpp"));
        if (c.savedBefore) {
            f.dialogs.paths.push_back(own);
            f.action(cmd::kSavePuzzle)->trigger();
            ASSERT_TRUE(QFileInfo::exists(own));
        }
        f.CarryTopPiece();
        f.CarryTopPiece({-30, 41});
        const std::vector<PieceFileRecord> left = PuzzleFileContentsOf(f.puzzle()).pieces;
        f.clock.now += std::chrono::seconds{75};
        const std::int32_t played = f.window->progress().SecondsPlayed();
        ASSERT_GE(played, 75);
        f.Close(MessageAnswer::Discard);
        ASSERT_TRUE(QFileInfo::exists(f.AutosavePath())) << "Exit did not keep the game";
        // What a write cut short by a crash leaves beside it goes at the next start.
        const QString unfinished = f.AutosavePath() + QStringLiteral(".Xy12Zw");
        QFile(unfinished).open(QIODevice::WriteOnly);

        f.StartAgain(MessageAnswer::Yes);
        EXPECT_FALSE(QFileInfo::exists(unfinished));
        ASSERT_EQ(f.dialogs.messages.size(), 1u);
        EXPECT_EQ(f.dialogs.messages[0].text, LoadText(74, kEnglishOffset));
        ASSERT_TRUE(f.puzzle().made);
        EXPECT_EQ(PuzzleFileContentsOf(f.puzzle()).pieces, left);
        EXPECT_EQ(f.puzzle().fileName, c.savedBefore ? own.toStdString() : std::string());
        // The time played goes on from where it was.
        EXPECT_EQ(f.window->progress().SecondsPlayed(), played);
        // Still unsaved by the player: a discarding command asks.
        EXPECT_TRUE(f.window->keeper().changed());
        // Save Puzzle goes to the player's own file, or asks for one; never to the autosave.
        const QByteArray autosave = f.Autosave();
        const auto requests = f.dialogs.fileRequests.size();
        f.dialogs.paths.push_back(f.dir.filePath(QStringLiteral("new.fpp")));
        f.action(cmd::kSavePuzzle)->trigger();
        EXPECT_EQ(f.dialogs.fileRequests.size(), requests + (c.savedBefore ? 0u : 1u));
        const QString target = c.savedBefore ? own : f.dir.filePath(QStringLiteral("new.fpp"));
        QFile saved(target);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll(), f.window->PuzzleFileBytes());
        EXPECT_EQ(f.Autosave(), autosave);
        // Saved, the game is not offered again.
        f.Close(MessageAnswer::Cancel);
        f.StartAgain(MessageAnswer::Yes);
        EXPECT_TRUE(f.dialogs.messages.empty());
        EXPECT_FALSE(f.puzzle().made);
    }
}

TEST(Resume, ComesAfterTheLanguageOfAFirstStartAndNoThrowsTheGameAway)
{
    TwoSessions f;
    f.Begin();
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    f.CarryTopPiece();
    f.Close(MessageAnswer::Discard);
    // The language dialog is asked again, as at a first start.
    f.settings.setValue(QStringLiteral("Options/SupLangDlg"), QStringLiteral("0"));
    bool questionBeforeLanguage = false;
    f.dialogs = {};
    f.ChooseSpanish();
    const auto choose = f.dialogs.onDialog;
    f.dialogs.onDialog = [&](QDialog& dialog) {
        questionBeforeLanguage = questionBeforeLanguage || !f.dialogs.messages.empty();
        choose(dialog);
    };
    f.dialogs.answers.push_back(MessageAnswer::No);
    f.game = std::make_unique<Game>();
    f.game->shell.autosavePath = f.AutosavePath();
    f.Start();
    EXPECT_FALSE(questionBeforeLanguage);
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_EQ(f.dialogs.messages[0].text, LoadText(74, kSpanishOffset));
    EXPECT_FALSE(f.puzzle().made);
    f.window.reset();
    f.StartAgain(MessageAnswer::Yes);
    EXPECT_TRUE(f.dialogs.messages.empty()) << "a game thrown away was offered again";
}

// A program with a collection of three pictures saved to a file, the middle one made into a
// puzzle and saved, and every file a discarding command may open at hand.
struct DiscardApp : KeepApp {
    QString pictures[3];
    QString collectionFile = dir.filePath(QStringLiteral("Col/three.fpc"));
    QString puzzleFile = dir.filePath(QStringLiteral("Puz/middle.fpp"));

    DiscardApp()
    {
        Start();
        Activate();
        QTest::mouseClick(button(1009), Qt::LeftButton);  // New Collection
        for (int i = 0; i < 3; ++i) {
            pictures[i] = MakePicture(200 + 20 * i, 150, "BMP", QStringLiteral("pic%1").arg(i));
            dialogs.paths.push_back(pictures[i]);
            AnswerDimensions(200 + 20 * i, 150, 3, 2);
            QTest::mouseClick(button(1012), Qt::LeftButton);  // Add Image
        }
        dialogs.paths.push_back(collectionFile);
        action(cmd::kSaveCollectionAs)->trigger();
        QTest::mouseClick(button(1015), Qt::LeftButton);  // Previous: the middle one
        QTest::mouseClick(button(1003), Qt::LeftButton);  // Make
        dialogs.paths.push_back(puzzleFile);
        action(cmd::kSavePuzzleAs)->trigger();
        // Made anew, the puzzle in play is untouched and unlike the one saved.
        QTest::mouseClick(button(1003), Qt::LeftButton);
        EXPECT_TRUE(game->puzzle.made);
        EXPECT_TRUE(QFileInfo::exists(puzzleFile));
        EXPECT_TRUE(QFileInfo::exists(collectionFile));
        EXPECT_FALSE(window->keeper().changed());
        dialogs.messages.clear();
    }
};

TEST(Discarding, EveryCommandThatThrowsThePuzzleAwayAsksOnlyWhenItChanged)
{
    struct Case {
        const char* name;
        int command;  // a menu item or a toolbar button
        bool button;
        int dialogsFirst = 0;  // file dialogs the command runs before it discards
    };
    const Case cases[] = {
        {"Make", 1003, true},
        {"Open Image", 1000, true, 1},
        {"Open Saved Puzzle", 1001, true, 1},
        {"New Collection", 1009, true},
        {"Open Collection", 1010, true, 1},
        {"Previous Puzzle", cmd::kPreviousPuzzle, false},
        {"Next Puzzle", 1016, true},
        {"Add Image", cmd::kAddImage, false, 1},
        {"Remove Image", 1013, true},
        {"Close Collection", cmd::kCloseCollection, false},
        {"a recent puzzle", cmd::kFirstRecentPuzzle, false},
        {"a recent collection", cmd::kFirstRecentCollection, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool changed : {false, true}) {
            SCOPED_TRACE(changed ? "changed" : "untouched");
            DiscardApp f;
            ASSERT_FALSE(testing::Test::HasFatalFailure());
            if (changed) f.CarryTopPiece();
            const auto run = [&] {
                for (int i = 0; i < c.dialogsFirst; ++i)
                    f.dialogs.paths.push_back(c.command == 1001   ? f.puzzleFile
                                              : c.command == 1010 ? f.collectionFile
                                                                  : f.pictures[0]);
                f.AnswerDimensions(200, 150, 3, 2);
                if (c.button)
                    QTest::mouseClick(f.button(c.command), Qt::LeftButton);
                else
                    f.window->MenuCommand(c.command);
            };
            const Snapshot before = SnapshotOf(f);
            const auto requests = f.dialogs.fileRequests.size();
            if (changed) {
                f.dialogs.answers.push_back(MessageAnswer::Cancel);
                run();
                EXPECT_EQ(f.Questions(), 1);
                EXPECT_TRUE(SnapshotOf(f) == before) << "Cancel changed the board or the files";
                EXPECT_EQ(f.dialogs.fileRequests.size(), requests) << "Cancel still ran the command";
                f.dialogs.paths.clear();
                f.dialogs.answers.push_back(MessageAnswer::Discard);
            }
            run();
            EXPECT_EQ(f.Questions(), changed ? 2 : 0);
            EXPECT_FALSE(SnapshotOf(f).puzzle == before.puzzle) << "the command did not run";
        }
    }
}

TEST(Discarding, ClosingTheWindowAsksAndCancelKeepsItOpen)
{
    KeepApp f;
    f.Begin();
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    f.CarryTopPiece();
    const QByteArray played = SerializePuzzle(f.puzzle());
    f.dialogs.answers.push_back(MessageAnswer::Cancel);
    f.action(cmd::kExit)->trigger();
    EXPECT_EQ(f.Questions(), 1);
    EXPECT_TRUE(f.window->isVisible());
    EXPECT_EQ(SerializePuzzle(f.puzzle()), played);
    EXPECT_FALSE(QFileInfo::exists(f.AutosavePath()));
    f.dialogs.answers.push_back(MessageAnswer::Discard);
    EXPECT_TRUE(f.window->close());
    EXPECT_EQ(f.Questions(), 2);
    EXPECT_FALSE(f.window->isVisible());
}

TEST(Discarding, SaveRunsSavePuzzleFirstInEitherInterface)
{
    struct Case {
        const char* name;
        InterfaceType interface;
        const char* chosen;  // the save dialog's answer; nothing for none asked
        bool ran;
    };
    const Case cases[] = {
        {"Simple: the automatic name", InterfaceType::Simple, nullptr, true},
        {"Advanced: a name chosen", InterfaceType::Advanced, "chosen.fpp", true},
        {"Advanced: the save dialog cancelled", InterfaceType::Advanced, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeepApp f;
        f.Begin();
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        f.window->MenuCommand(c.interface == InterfaceType::Simple ? cmd::kSimpleInterface : cmd::kAdvancedInterface);
        f.CarryTopPiece();
        const QByteArray played = SerializePuzzle(f.puzzle());
        const QString path = c.chosen == nullptr ? QDir::currentPath() + QStringLiteral("/Puz/picture.fpp")
                                                 : f.dir.filePath(QString::fromLatin1(c.chosen));
        if (c.chosen != nullptr) f.dialogs.paths.push_back(*c.chosen ? path : QString());
        f.dialogs.answers.push_back(MessageAnswer::Save);
        const auto requests = f.dialogs.fileRequests.size();
        f.window->MenuCommand(cmd::kMake);
        EXPECT_EQ(f.Questions(), 1);
        EXPECT_EQ(f.dialogs.fileRequests.size(), requests + (c.chosen == nullptr ? 0u : 1u));
        QFile saved(path);
        if (c.ran) {
            ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
            EXPECT_EQ(saved.readAll(), played);
            EXPECT_NE(SerializePuzzle(f.puzzle()), played) << "Make did not run after the save";
            EXPECT_FALSE(f.window->keeper().changed());
        } else {
            EXPECT_EQ(SerializePuzzle(f.puzzle()), played);
            EXPECT_TRUE(f.window->keeper().changed());
        }
    }
}

TEST(Discarding, APuzzleOpenedWithItsTraysIsUntouchedUntilATrayMoves)
{
    KeepApp f;
    f.Begin();
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    QTest::mouseClick(f.button(1008), Qt::LeftButton);  // Add Tray
    QTest::mouseClick(f.button(1008), Qt::LeftButton);
    const QString path = f.dir.filePath(QStringLiteral("trays.fpp"));
    f.dialogs.paths.push_back(path);
    f.action(cmd::kSavePuzzleAs)->trigger();
    QTest::mouseClick(f.button(1003), Qt::LeftButton);  // Make
    f.dialogs.paths.push_back(path);
    QTest::mouseClick(f.button(1001), Qt::LeftButton);  // Open Saved Puzzle
    ASSERT_EQ(f.puzzle().trayCount(), 2);
    QTest::qWait(100);
    EXPECT_FALSE(f.window->keeper().changed());
    // A tray moved is a change of the puzzle, which its file keeps.
    QWidget* tray = f.window->board().subWindowList().constFirst();
    tray->move(tray->pos() + QPoint(30, 20));
    EXPECT_TRUE(f.window->keeper().changed());
    f.dialogs.answers.push_back(MessageAnswer::Discard);
    QTest::mouseClick(f.button(1003), Qt::LeftButton);
    EXPECT_EQ(f.Questions(), 1);
}

// The child's side of the test below: plays at random, by the pointer, writing after every
// move the time and the state it left to the log, until it is killed.
TEST(AutosaveUnderKill, ChildBody)
{
    const QString folder = qEnvironmentVariable("QUILLOMAR_KILL_CHILD");
    if (folder.isEmpty()) GTEST_SKIP() << "runs only as the child of AnAutosaveAlwaysOpensAndIsRecent";
    const int log = ::open(QFile::encodeName(folder + QStringLiteral("/log")).constData(),
                           O_WRONLY | O_CREAT | O_APPEND, 0600);
    ASSERT_GE(log, 0);
    const auto say = [&](const QByteArray& line) { ASSERT_EQ(::write(log, line.constData(), line.size()), line.size()); };
    KeepApp f(qEnvironmentVariableIntValue("QUILLOMAR_KILL_INTERVAL"));
    f.Begin();
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    say("dir " + f.dir.path().toUtf8() + '\n');
    std::mt19937 random(static_cast<unsigned>(qEnvironmentVariableIntValue("QUILLOMAR_KILL_SEED")));
    const int top = f.game->shell.boardTop + 40;
    for (;;) {
        if (f.TopLoosePiece() < 0) {
            QTest::qWait(50);  // every piece set: nothing left to carry
            continue;
        }
        const Point by{static_cast<int>(random() % 200) - 100, static_cast<int>(random() % 160) - 80};
        const Point at = f.Centre(f.TopLoosePiece());
        const Point to{std::clamp(at.x + by.x, 10, f.puzzle().board.visibleWidth - 10),
                       std::clamp(at.y + by.y, top, f.puzzle().board.visibleHeight - 10)};
        f.CarryTopPiece({to.x - at.x, to.y - at.y});
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        say("state " + QByteArray::number(std::chrono::duration_cast<std::chrono::microseconds>(now).count()) + ' ' +
            StateKey(PuzzleFileContentsOf(f.puzzle()).pieces) + '\n');
        QTest::qWait(static_cast<int>(random() % 15));
    }
}

struct LoggedState {
    long long micros;
    QByteArray key;
};

TEST(AutosaveUnderKill, AnAutosaveAlwaysOpensAndIsRecent)
{
    constexpr int kIntervalMs = 200;
    // Beyond the interval: a tick of the clock, the write and what a loaded machine adds.
    constexpr long long kSlackMicros = 200'000;
    std::mt19937 random(20261218);
    QTemporaryDir folder;
    QString childDir;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        QFile::remove(folder.filePath(QStringLiteral("log")));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUILLOMAR_KILL_CHILD"), folder.path());
        env.insert(QStringLiteral("QUILLOMAR_KILL_INTERVAL"), QString::number(kIntervalMs));
        env.insert(QStringLiteral("QUILLOMAR_KILL_SEED"), QString::number(random()));
        // The child's folders lie inside this test's, which takes them away: a killed child cannot.
        env.insert(QStringLiteral("TMPDIR"), folder.path());
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=AutosaveUnderKill.ChildBody")});
        ASSERT_TRUE(child.waitForStarted());
        // Killed once the game is kept, at a moment chosen at random within a few intervals.
        const auto logged = [&] {
            QFile log(folder.filePath(QStringLiteral("log")));
            return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
        };
        ASSERT_TRUE(WaitFor(
            [&] {
                const QByteArray text = logged();
                if (!text.startsWith("dir ")) return false;
                childDir = QString::fromUtf8(text.mid(4, text.indexOf('\n') - 4));
                return QFileInfo::exists(childDir + QStringLiteral("/Data/autosave.fpp"));
            },
            60000))
            << child.readAll().toStdString();
        QTest::qWait(static_cast<int>(random() % (4 * kIntervalMs)));
        child.kill();
        const long long killedAt =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count();
        ASSERT_TRUE(child.waitForFinished(10000));

        std::vector<LoggedState> states;
        for (const QByteArray& line : logged().split('\n')) {
            const QList<QByteArray> words = line.split(' ');
            if (words.size() == 3 && words[0] == "state" && words[2].size() == 40)
                states.push_back({words[1].toLongLong(), words[2]});
        }
        ASSERT_FALSE(states.empty());
        QFile autosave(childDir + QStringLiteral("/Data/autosave.fpp"));
        ASSERT_TRUE(autosave.open(QIODevice::ReadOnly));
        const ParsedPuzzleFile parsed = ParsePuzzleFile(autosave.readAll());
        ASSERT_EQ(parsed.status, PuzzleFileStatus::Read) << "the autosave does not open";
        const QByteArray key = StateKey(parsed.pieces);
        const auto held = std::find_if(states.rbegin(), states.rend(), [&](const LoggedState& s) { return s.key == key; });
        ASSERT_NE(held, states.rend()) << "the autosave holds no state the game passed through";
        // The state held was the game's until the next move, or until the kill.
        const long long until = held == states.rbegin() ? killedAt : std::prev(held)->micros;
        EXPECT_LE(killedAt - until, kIntervalMs * 1000LL + kSlackMicros)
            << "the autosave is " << (killedAt - until) / 1000 << " ms older than the game";
    }

    // The next start offers the game the last kill left, and opens exactly it.
    QFile autosave(childDir + QStringLiteral("/Data/autosave.fpp"));
    ASSERT_TRUE(autosave.open(QIODevice::ReadOnly));
    const ParsedPuzzleFile parsed = ParsePuzzleFile(autosave.readAll());
    QSettings settings(childDir + QStringLiteral("/settings.ini"), QSettings::IniFormat);
    SettingsStore store(settings);
    ScriptedDialogs dialogs;
    dialogs.answers.push_back(MessageAnswer::Yes);
    Game game;
    game.shell.autosavePath = autosave.fileName();
    const QString previous = QDir::currentPath();
    QDir::setCurrent(childDir);
    {
        MainWindow window(game, dialogs, store);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, LoadText(74, kEnglishOffset));
        ASSERT_TRUE(game.puzzle.made);
        EXPECT_EQ(PuzzleFileContentsOf(game.puzzle).pieces, parsed.pieces);
        EXPECT_EQ(PuzzleFileContentsOf(game.puzzle).groups, parsed.groups);
        EXPECT_TRUE(game.puzzle.fileName.empty());
    }
    QDir::setCurrent(previous);
}

}  // namespace
