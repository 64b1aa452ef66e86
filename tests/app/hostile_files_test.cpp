// Crafted files that once asked for gigabytes or blocked for ever, each opened through the real
// window in a child process whose address space is capped.

#include "app_fixture.h"

#include "collection/collection.h"
#include "model/puzzle_file.h"
#include "support/child_process.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// What the program may take beyond what it holds with the puzzle in play: the cap on its
// address space, and the most resident memory it may add.
constexpr long long kAddressSpaceAllowance = 1LL << 30;
// 256 MiB, a quarter of the address-space allowance, so a file that is refused only after much
// memory was really touched still fails, even though the cap was never reached.
constexpr long long kResidentAllowance = 256LL << 20;

struct PieceSpot {
    int x, y, trayId;
    friend bool operator==(const PieceSpot&, const PieceSpot&) = default;
};

// Spots come in the order of puzzle.pieces, so two results compare piece by piece. Each piece must
// have a holder, since its id is read without a check.
std::vector<PieceSpot> SpotsOf(const Puzzle& puzzle)
{
    std::vector<PieceSpot> spots;
    for (const Piece& piece : puzzle.pieces) spots.push_back({piece.x, piece.y, piece.holder->id});
    return spots;
}

// A field of /proc/self/status, in bytes.
long long StatusBytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    // The field is given with its colon. "VmSize:    2048 kB" loses its first seven characters and
    // its padding, leaving "2048 kB", whose first word times 1024 gives 2097152.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(qstrlen(field)).trimmed().split(' ').front().toLongLong() * 1024;
    return -1;
}

// A failed ASSERT returns only from here: the test is marked as failed, but the caller goes on.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_EQ(out.write(bytes), bytes.size());
}

// A plain open of a FIFO for reading waits until somebody opens it for writing, which nothing here
// does, so a program that simply opens the path hangs.
QString Pipe(const QString& path)
{
    EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    return path;
}

// The program with a 10 x 10 puzzle in play and one tray open.
struct PlayingApp : AppFixture {
    PuzzleFileContents saved;  // the puzzle in play as its file holds it

    PlayingApp()
    {
        StartWithPuzzle(300, 200, 10, 10);
        // The tray is needed by the crafted cases: they change or copy trays.front(), which must
        // exist in the saved contents.
        QTest::mouseClick(button(1008), Qt::LeftButton);
        QCoreApplication::processEvents();
        const QString path = dir.filePath(QStringLiteral("saved.fpp"));
        dialogs.paths.push_back(path);
        action(cmd::kSavePuzzleAs)->trigger();
        QFile in(path);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        saved = ParsePuzzleFile(in.readAll());
    }

    // The saved puzzle changed by `craft`, written under `name`.
    QString PuzzleFile(const char* name, const std::function<void(PuzzleFileContents&)>& craft)
    {
        // The change is made to a copy, so `saved` stays as the program wrote it.
        PuzzleFileContents contents = saved;
        craft(contents);
        // The counts are taken again after `craft`, so a file with added trays agrees with its own
        // header and is not refused merely for a count that doesn't match.
        contents.header.trayCount = static_cast<std::int32_t>(contents.trays.size());
        contents.header.pathLength = static_cast<std::int32_t>(contents.picturePath.size());
        const QString path = dir.filePath(QString::fromLatin1(name));
        Write(path, EncodePuzzleFile(contents));
        return path;
    }
};

// `count` more trays like the first, each `width` pixels wide.
void AddTrays(PuzzleFileContents& contents, int count, std::int32_t width)
{
    for (int i = 0; i < count; ++i) {
        TrayFileRecord tray = contents.trays.front();
        // Counting lastTrayId up gives each copy an id of its own and keeps the header's last id
        // in step with the trays.
        tray.id = ++contents.header.lastTrayId;
        tray.visibleWidth = width;
        contents.trays.push_back(tray);
    }
}

enum class Opened { PuzzleFile, Collection, Picture };

struct HostileCase {
    const char* name;
    Opened how;
    // Called in the child once the game is in play and before the memory limit is set, so making
    // the file is not held to the limit.
    std::function<QString(PlayingApp&)> make;  // answers the path to open
    const char* message;
    bool withPath;  // the message ends with the opened file's path
};

const HostileCase kCases[] = {
    {"a 30000 x 30000 puzzle", Opened::PuzzleFile,
     [](PlayingApp& f) {
         // Only the header changes, so the file stays small while claiming 900 million pixels,
         // about 3.6 GB at four bytes each and well over the 1 GiB allowance.
         return f.PuzzleFile("huge.fpp", [](PuzzleFileContents& c) { c.header.width = c.header.height = 30000; });
     },
     "Error reading file ", true},
    {"a 30000 x 30000 tray", Opened::PuzzleFile,
     [](PlayingApp& f) {
         return f.PuzzleFile("tray.fpp", [](PuzzleFileContents& c) {
             c.trays.front().visibleWidth = c.trays.front().visibleHeight = 30000;
         });
     },
     "Error reading file ", true},
    {"a puzzle of 80 x 9633872 pixels", Opened::PuzzleFile,
     [](PlayingApp& f) {
         return f.PuzzleFile("tall.fpp", [](PuzzleFileContents& c) {
             // Narrow but very tall: 80 x 9633872 is 770709760 pixels, so looking at the width
             // alone would not reveal the size.
             c.header.width = 80;
             c.header.height = 9633872;
         });
     },
     "Error reading file ", true},
    {"30 trays 16 million pixels wide", Opened::PuzzleFile,
     [](PlayingApp& f) { return f.PuzzleFile("wide.fpp", [](PuzzleFileContents& c) { AddTrays(c, 30, 16'000'000); }); },
     "Error reading file ", true},
    {"a piece 70000 pixels into its tray", Opened::PuzzleFile,
     [](PlayingApp& f) {
         return f.PuzzleFile("far.fpp", [](PuzzleFileContents& c) {
             PieceFileRecord& piece = c.pieces[42];
             // The piece is put in the tray and taken out of its group, so its far position is its
             // own and not that of a group on the board.
             piece.trayId = c.trays.front().id;
             piece.groupId = 0;
             piece.grouped = false;
             piece.x = piece.y = 70000;
         });
     },
     "Error reading file ", true},
    {"400 trays", Opened::PuzzleFile,
     [](PlayingApp& f) { return f.PuzzleFile("many.fpp", [](PuzzleFileContents& c) { AddTrays(c, 399, 200); }); },
     "Error reading file ", true},
    {"a pipe as the puzzle file", Opened::PuzzleFile,
     [](PlayingApp& f) { return Pipe(f.dir.filePath(QStringLiteral("pipe.fpp"))); }, "Error reading file ", true},
    {"a collection entry of 30000 x 30000", Opened::Collection,
     [](PlayingApp& f) {
         Collection collection;
         PuzzleSettings settings;
         // The picture itself is an ordinary 300 x 200 one; just the puzzle size stored with the
         // entry is huge.
         settings.width = settings.height = 30000;
         settings.columns = settings.rows = 10;
         collection.AddEntry(f.MakePicture(300, 200, "BMP", QStringLiteral("entry")), settings);
         collection.setFileName(f.dir.filePath(QStringLiteral("huge.fpc")));
         EXPECT_TRUE(collection.Save());
         return collection.fileName();
     },
     "Error reading file ", true},
    {"a pipe as the collection", Opened::Collection,
     [](PlayingApp& f) { return Pipe(f.dir.filePath(QStringLiteral("pipe.fpc"))); }, "Error reading file ", true},
    {"a pipe as the picture", Opened::Picture,
     [](PlayingApp& f) { return Pipe(f.dir.filePath(QStringLiteral("pipe.bmp"))); }, "Error reading file ", true},
};

// Runs inside a child process with a cap on its address space (see below).
TEST(HostileFilesUnderMemoryLimit, ChildBody)
{
    // This must come before the number is read: an unset variable reads as 0, which would run the
    // first case under a limit in the parent's own process.
    if (qEnvironmentVariableIsEmpty("QUILLOMAR_HOSTILE_CASE")) GTEST_SKIP() << "runs only as the child of EachIsRefusedPromptly";
    const HostileCase& c = kCases[qEnvironmentVariableIntValue("QUILLOMAR_HOSTILE_CASE")];
    PlayingApp f;
    ASSERT_TRUE(f.game->puzzle.made);
    const auto before = SpotsOf(f.game->puzzle);
    const QString path = c.make(f);
    // Measured after the crafted file is made, so the allowances cover only what opening it takes.
    // VmSize is the present address space, VmHWM the peak of resident memory so far.
    const long long used = StatusBytes("VmSize:");
    const long long resident = StatusBytes("VmHWM:");
    ASSERT_GT(used, 0);
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &limit), 0);
    // Just the soft limit is lowered, to the present size plus 1 GiB. It holds for the rest of the
    // process, which is why each case has a child of its own.
    limit.rlim_cur = static_cast<rlim_t>(used + kAddressSpaceAllowance);
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);

    // Messages from the setup are dropped, so the count below covers the opening alone.
    f.dialogs.messages.clear();
    f.dialogs.paths.push_back(path);
    const int button = c.how == Opened::PuzzleFile ? 1001 : c.how == Opened::Collection ? 1010 : 1000;
    QTest::mouseClick(f.button(button), Qt::LeftButton);
    QCoreApplication::processEvents();

    // Exactly one message: a silent refusal and a repeated one both fail. It is an ASSERT because
    // the next line reads the first message.
    ASSERT_EQ(f.dialogs.messages.size(), 1u);
    EXPECT_EQ(f.dialogs.messages[0].text.toStdString(), c.message + (c.withPath ? path.toStdString() : std::string()));
    EXPECT_TRUE(f.game->puzzle.made);
    // A refused file must leave the game in play as it was, with every piece at its old place and
    // in its old holder.
    EXPECT_EQ(SpotsOf(f.game->puzzle), before);
    // VmHWM never falls when memory is freed, so a large block taken and given back during the
    // opening is still seen.
    EXPECT_LT(StatusBytes("VmHWM:") - resident, kResidentAllowance);
}

TEST(HostileFilesUnderMemoryLimit, EachIsRefusedPromptly)
{
    if (kSanitized) GTEST_SKIP() << "the sanitizer runtime cannot run under an address-space limit";
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        SCOPED_TRACE(kCases[i].name);
        // The index travels to the child in the environment variable, where ChildBody looks it up
        // in kCases.
        const ChildRun child = RunTestInChild(QStringLiteral("HostileFilesUnderMemoryLimit.ChildBody"),
                                              QStringLiteral("QUILLOMAR_HOSTILE_CASE"), QString::number(i), 60000);
        // A child that hangs, as on a pipe, fails here; one that ends with a failed check or a
        // crash fails on the next line, which shows its output.
        EXPECT_TRUE(child.finished) << "still running after a minute";
        EXPECT_TRUE(child.passed) << child.output;
    }
}

}  // namespace
