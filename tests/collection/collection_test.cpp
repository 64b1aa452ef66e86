/*
 * Checks an ordered list of puzzle entries with one current entry, and the binary file that stores
 * it. The list tests step through, remove from and clear small lettered collections. The file
 * tests build the expected bytes by hand, a magic followed by fixed-size records that each have
 * their path behind them, and compare these with what Save writes or feed them to ParseCollection
 * and Load. Because the bytes are laid out here apart from the encoder, a change to the format
 * shows up even if writer and reader change together. A failed Load must leave the collection
 * empty and without a file name, and a later Save relies on that to leave the damaged file alone.
 */
#include "collection/collection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

#if defined(__unix__)
#include <sys/resource.h>
#endif

// Failures show paths and entries as text rather than as raw object bytes.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// gtest finds PrintTo by argument-dependent lookup, so both overloads stand outside the unnamed
// namespace that holds the rest of the helpers. The style is printed as its number.
void PrintTo(const CollectionEntry& e, std::ostream* os)
{
    PrintTo(e.picturePath, os);
    *os << " " << e.width << "x" << e.height << (e.adjustToImage ? " adjusted" : "") << ", " << e.columns << " by "
        << e.rows << ", style " << static_cast<int>(e.style);
}

namespace {

// The explicit length keeps the closing zero: six characters and one zero byte make 7. Without it
// QByteArray would stop at the zero and hold 6 bytes, which the reader refuses as a wrong version.
const QByteArray kMagic("v001.0\0", 7);

// An entry's record as the file lays it out, each field written at its offset. Every byte
// that is no field holds `filler`, which a writer must make zero and a reader must ignore.
struct RecordFields {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    // Counts the bytes of the UTF-8 path, not its characters. EntryBytes fills it in; tests that
    // need a false length call Record themselves.
    std::int32_t pathLength = 0;
    // A reader takes any nonzero value as true, while a writer stores exactly 1.
    std::uint8_t adjust = 0;
    char filler = 0;
};

// Writes the low byte first whatever the byte order of the host. For example 70000, which is
// 0x11170, becomes 70 11 01 00.
void PutLe32(QByteArray& bytes, qsizetype offset, std::int32_t value)
{
    // Shifting is done on the unsigned value so that negative numbers give their two's complement
    // bytes: -5 becomes FB FF FF FF.
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((u >> (8 * i)) & 0xFFu);
}

// Makes the 52 fixed bytes of one entry without its path. Bytes 0-7, 16-31, 40-43 and 49-51 belong
// to no field and keep the filler.
QByteArray Record(const RecordFields& f)
{
    // The filler must go in first, since the fields are then written over it.
    QByteArray record(52, f.filler);
    PutLe32(record, 8, f.width);
    PutLe32(record, 12, f.height);
    PutLe32(record, 32, f.columns);
    PutLe32(record, 36, f.rows);
    PutLe32(record, 44, f.pathLength);
    // The flag is a single byte; the three after it stay filler.
    record[48] = static_cast<char>(f.adjust);
    return record;
}

// The record and path of a well-formed entry.
QByteArray EntryBytes(const QByteArray& path, RecordFields f)
{
    // Replaces any length the caller set, so an entry made here always agrees with its path. The
    // fields come by value, and the caller's copy is untouched.
    f.pathLength = static_cast<std::int32_t>(path.size());
    return Record(f) + path;
}

// Takes the adjust flag last, unlike CollectionEntry, whose initialisers have it between height
// and columns.
PuzzleSettings Settings(int width, int height, int columns, int rows, bool adjustToImage)
{
    PuzzleSettings s;
    s.width = width;
    s.height = height;
    s.columns = columns;
    s.rows = rows;
    s.adjustToImage = adjustToImage;
    s.style = PieceStyle::Jigsaw;  // what every entry read from a file has
    return s;
}

// A collection of pictures a, b, c, ... with distinct settings; the last one is current.
Collection Lettered(int count)
{
    Collection c;
    // Numbers grow with the index so that no two entries can be mistaken for each other: a is 100
    // x 50 with 2 columns and 3 rows, adjusted; b is 101 x 51 with 3 and 4, not adjusted.
    for (int i = 0; i < count; ++i)
        c.AddEntry(QString(QChar(u'a' + i)), Settings(100 + i, 50 + i, 2 + i, 3 + i, i % 2 == 0));
    return c;
}

std::vector<QString> PathsOf(const Collection& c)
{
    std::vector<QString> out;
    for (const CollectionEntry& e : c.entries()) out.push_back(e.picturePath);
    return out;
}

// A file that does not open is reported as a failure and yields empty bytes. EXPECT is used
// because gtest's ASSERT macros return without a value and so do not compile in a function that
// returns one.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Replaces whatever the file held, and closes it on return so that a following Load sees all the
// bytes. A failed ASSERT leaves just this helper; the calling test goes on.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Having no current entry shows in two ways that must agree: a null pointer and the index -1.
void ExpectEmptyAndUnnamed(const Collection& c)
{
    EXPECT_EQ(c.count(), 0);
    EXPECT_EQ(c.current(), nullptr);
    EXPECT_EQ(c.currentIndex(), -1);
    EXPECT_TRUE(c.fileName().isEmpty());
}

// ---- the list ----

TEST(CollectionEntry, StartsAsATenByTenJigsawAtThePicturesOwnSize)
{
    const CollectionEntry e;
    EXPECT_TRUE(e.adjustToImage);
    EXPECT_EQ(e.columns, 10);
    EXPECT_EQ(e.rows, 10);
    EXPECT_EQ(e.style, PieceStyle::Jigsaw);
    EXPECT_TRUE(e.picturePath.isEmpty());
}

TEST(Collection, AddEntryAppendsAndMakesItCurrentWithTheSettingsStyle)
{
    Collection c;
    EXPECT_EQ(c.current(), nullptr);
    // The two entries get different styles, so a style that was fixed or carried over from the
    // other entry would be noticed.
    PuzzleSettings plain = Settings(300, 200, 6, 4, false);
    plain.style = PieceStyle::Rectangles;
    c.AddEntry(QStringLiteral("/p/one.bmp"), plain);
    PuzzleSettings knobs = Settings(640, 480, 8, 5, true);
    knobs.style = PieceStyle::Jigsaw;
    c.AddEntry(QStringLiteral("/p/two.jpg"), knobs);
    ASSERT_EQ(c.count(), 2);
    EXPECT_EQ(c.currentIndex(), 1);
    ASSERT_NE(c.current(), nullptr);
    EXPECT_EQ(*c.current(), (CollectionEntry{QStringLiteral("/p/two.jpg"), 640, 480, true, 8, 5, PieceStyle::Jigsaw}));
    EXPECT_EQ(c.entries()[0],
              (CollectionEntry{QStringLiteral("/p/one.bmp"), 300, 200, false, 6, 4, PieceStyle::Rectangles}));
}

TEST(Collection, NextAndPreviousStopAtTheEnds)
{
    Collection empty;
    EXPECT_FALSE(empty.Next());
    EXPECT_FALSE(empty.Previous());
    EXPECT_FALSE(empty.hasNext());
    EXPECT_FALSE(empty.hasPrevious());
    EXPECT_EQ(empty.current(), nullptr);

    // A step past either end returns false and leaves the current entry where it was, which the
    // path checks after each refused step confirm.
    Collection c = Lettered(3);  // c is current
    EXPECT_FALSE(c.hasNext());
    EXPECT_FALSE(c.Next());
    EXPECT_EQ(c.current()->picturePath, QStringLiteral("c"));
    EXPECT_TRUE(c.Previous());
    EXPECT_TRUE(c.hasNext());
    EXPECT_TRUE(c.hasPrevious());
    EXPECT_TRUE(c.Previous());
    EXPECT_EQ(c.current()->picturePath, QStringLiteral("a"));
    EXPECT_FALSE(c.hasPrevious());
    EXPECT_FALSE(c.Previous());
    EXPECT_EQ(c.current()->picturePath, QStringLiteral("a"));
    EXPECT_TRUE(c.Next());
    EXPECT_EQ(c.current()->picturePath, QStringLiteral("b"));
    EXPECT_EQ(PathsOf(c), (std::vector<QString>{"a", "b", "c"}));  // stepping never reorders

    Collection single = Lettered(1);
    EXPECT_FALSE(single.Next());
    EXPECT_FALSE(single.Previous());
    EXPECT_EQ(single.currentIndex(), 0);
}

TEST(Collection, RemovingTheCurrentEntryMovesToItsSuccessorElseItsPredecessor)
{
    struct Case {
        const char* name;
        int entries;
        // Zero-based index of the entry to remove.
        int currentBefore;
        std::vector<QString> left;
        const char* currentAfter;  // null: none
    };
    const Case cases[] = {
        {"the only entry", 1, 0, {}, nullptr},
        {"the first of three", 3, 0, {"b", "c"}, "b"},
        {"the middle of three", 3, 1, {"a", "c"}, "c"},
        {"the last of three", 3, 2, {"a", "b"}, "b"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The last entry is current at first, so stepping back is enough to reach any case: index
        // 0 of three takes two steps from index 2.
        Collection c = Lettered(k.entries);
        while (c.currentIndex() > k.currentBefore) c.Previous();
        c.RemoveCurrent();
        EXPECT_EQ(c.count(), k.entries - 1);
        EXPECT_EQ(PathsOf(c), k.left);
        if (k.currentAfter == nullptr) {
            EXPECT_EQ(c.current(), nullptr);
            EXPECT_EQ(c.currentIndex(), -1);
        } else {
            // Stops the test here rather than letting the next line dereference null.
            ASSERT_NE(c.current(), nullptr);
            EXPECT_EQ(c.current()->picturePath, QString::fromLatin1(k.currentAfter));
        }
    }

    Collection empty;
    empty.RemoveCurrent();  // disabled in the menus; harmless all the same
    EXPECT_EQ(empty.count(), 0);
    EXPECT_EQ(empty.current(), nullptr);
}

TEST(Collection, ClearForgetsEntriesAndFileName)
{
    Collection c = Lettered(3);
    c.setFileName(QStringLiteral("/somewhere/mine.fpc"));
    c.Clear();
    ExpectEmptyAndUnnamed(c);
    // The first entry after Clear gets index 0 again, so no old position survives.
    c.AddEntry(QStringLiteral("x"), Settings(1, 1, 1, 1, false));
    EXPECT_EQ(c.currentIndex(), 0);
}

// ---- the file ----

TEST(CollectionFile, EmptyCollectionIsTheMagicAloneAndLoadsEmpty)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("empty.fpc"));
    Collection c;
    c.setFileName(path);
    ASSERT_TRUE(c.Save());
    EXPECT_EQ(ReadAll(path), kMagic);

    // Starts with two entries so that a count of 0 can only come from Load having replaced them.
    Collection loaded = Lettered(2);
    EXPECT_EQ(loaded.Load(path), CollectionLoadResult::Loaded);
    EXPECT_EQ(loaded.count(), 0);
    EXPECT_EQ(loaded.current(), nullptr);
    EXPECT_EQ(loaded.fileName(), path);
}

TEST(CollectionFile, ThreeEntriesRoundTripByteForByte)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("three.fpc"));
    Collection c;
    c.AddEntry(QStringLiteral("/pictures/boats.bmp"), Settings(400, 300, 8, 6, false));
    // A width of -5 is accepted here because the entry adjusts to its image; without that flag the
    // reader refuses a negative width. The height of 70000 does not fit in 16 bits, so it checks
    // the upper bytes of the field.
    c.AddEntry(QStringLiteral("/pictures/hill.jpg"), Settings(-5, 70000, 1, 250, true));
    c.AddEntry(QStringLiteral("/pictures/cat.gif"), Settings(0, 0, 10, 10, true));
    c.Previous();  // the current entry is not stored
    c.setFileName(path);
    ASSERT_TRUE(c.Save());
    // Saving must not move the current entry or change the name.
    EXPECT_EQ(c.currentIndex(), 1);
    EXPECT_EQ(c.fileName(), path);

    // Fields left out of the initialisers are zero, as are the reserved bytes.
    const QByteArray expected = kMagic +
                                EntryBytes("/pictures/boats.bmp", {.width = 400, .height = 300, .columns = 8, .rows = 6}) +
                                EntryBytes("/pictures/hill.jpg",
                                           {.width = -5, .height = 70000, .columns = 1, .rows = 250, .adjust = 1}) +
                                EntryBytes("/pictures/cat.gif", {.columns = 10, .rows = 10, .adjust = 1});
    EXPECT_EQ(ReadAll(path), expected);

    Collection loaded;
    ASSERT_EQ(loaded.Load(path), CollectionLoadResult::Loaded);
    ASSERT_EQ(loaded.count(), 3);
    // Loading makes the first entry current, although the second was current when the file was
    // saved.
    EXPECT_EQ(loaded.currentIndex(), 0);
    EXPECT_EQ(loaded.fileName(), path);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(loaded.entries()[i], c.entries()[i]);  // every style is Jigsaw on both sides
    }

    // Saving what was loaded must give the same bytes again, so nothing is lost or altered on the
    // way through.
    const QString again = dir.filePath(QStringLiteral("again.fpc"));
    loaded.setFileName(again);
    ASSERT_TRUE(loaded.Save());
    EXPECT_EQ(ReadAll(again), expected);
}

TEST(CollectionFile, PathsOfAnyLengthAreStoredWholeAsUtf8)
{
    struct Case {
        const char* name;
        QString path;
    };
    // The lengths are chosen in bytes as well as characters. The third path has 301 characters, of
    // which 299 take two bytes each in UTF-8: 1 + 598 + 1 = 600. A length counted in characters
    // would fail there and in the last case.
    const Case cases[] = {
        {"empty", QString()},
        {"259 characters", QStringLiteral("/") + QString(258, u'p')},
        {"600 bytes, not ASCII", QStringLiteral("/") + QString(299, QChar(0x00E9)) + QStringLiteral("x")},
        {"three-byte characters", QStringLiteral("/home/\u56fe\u7247/\u732b.png")},
    };
    QTemporaryDir dir;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The same file is used for each case, so each Save after the first also replaces an older
        // file of another length.
        const QString file = dir.filePath(QStringLiteral("paths.fpc"));
        Collection c;
        c.AddEntry(k.path, Settings(10, 20, 3, 4, false));
        c.setFileName(file);
        ASSERT_TRUE(c.Save());

        const QByteArray utf8 = k.path.toUtf8();
        EXPECT_EQ(ReadAll(file), kMagic + EntryBytes(utf8, {.width = 10, .height = 20, .columns = 3, .rows = 4}));
        Collection loaded;
        ASSERT_EQ(loaded.Load(file), CollectionLoadResult::Loaded);
        ASSERT_EQ(loaded.count(), 1);
        // The empty case starts from a null QString, which Qt compares equal to the empty one read
        // back.
        EXPECT_EQ(loaded.current()->picturePath, k.path);
    }
}

TEST(CollectionFile, ReaderTakesFieldsFromTheirOffsetsAndIgnoresReservedBytes)
{
    // Every reserved byte set, adjust bytes other than 1, and the numbers at their far ends:
    // complete entries are kept as they stand.
    const QByteArray bytes =
        QByteArray("v001.0\xFF", 7) +
        EntryBytes("a", {.width = 1, .height = 2, .columns = 3, .rows = 4, .adjust = 0x80, .filler = '\xAB'}) +
        EntryBytes("", {.width = 9999, .height = 7, .columns = 999, .rows = 1, .adjust = 0, .filler = '\x01'});
    // The magic's seventh byte is 0xFF here and still accepted: it must be present, but its value
    // does not count.
    const ParsedCollection parsed = ParseCollection(bytes);
    ASSERT_EQ(parsed.result, CollectionLoadResult::Loaded);
    ASSERT_EQ(parsed.entries.size(), 2u);
    // The adjust byte 0x80 reads as true. That flag is also why 1 pixel of width with 3 columns
    // passes; an entry that does not adjust is refused when narrower than its columns.
    EXPECT_EQ(parsed.entries[0], (CollectionEntry{QStringLiteral("a"), 1, 2, true, 3, 4, PieceStyle::Jigsaw}));
    EXPECT_EQ(parsed.entries[1], (CollectionEntry{QString(), 9999, 7, false, 999, 1, PieceStyle::Jigsaw}));

    // Written back, the reserved bytes are zero and the adjust byte is 1.
    const std::optional<QByteArray> rewritten = EncodeCollection(parsed.entries);
    // The encoder returns an optional, so it has to be checked before the bytes are dereferenced.
    ASSERT_TRUE(rewritten.has_value());
    EXPECT_EQ(*rewritten, kMagic + EntryBytes("a", {.width = 1, .height = 2, .columns = 3, .rows = 4, .adjust = 1}) +
                              EntryBytes("", {.width = 9999, .height = 7, .columns = 999, .rows = 1}));
}

TEST(CollectionFile, UnreadableFilesLeaveTheCollectionEmptyAndUnnamed)
{
    // 60 bytes: a record of 52 and a path of 8. Cutting to 51 therefore breaks the record, and
    // dropping one byte breaks the path.
    const QByteArray good = EntryBytes("/p/a.bmp", {.width = 30, .height = 20, .columns = 3, .rows = 2});
    // Calls Record directly because EntryBytes would put the true length in place of the false
    // one.
    const auto withLength = [](std::int32_t length) { return Record({.columns = 2, .rows = 2, .pathLength = length}); };
    struct Case {
        const char* name;
        QByteArray bytes;
        CollectionLoadResult expected;
    };
    // A bad magic gives WrongVersion even when a good entry follows; anything wrong after the
    // magic gives CannotBeRead. The piece counts are picked for overflow: 46341 x 46341 is
    // 2147488281, just above the largest signed 32-bit number, 2147483647.
    const Case cases[] = {
        {"an empty file", QByteArray(), CollectionLoadResult::WrongVersion},
        {"five bytes of the magic", QByteArray("v001."), CollectionLoadResult::WrongVersion},
        {"six bytes of the magic", QByteArray("v001.0"), CollectionLoadResult::WrongVersion},
        {"another digit", QByteArray("v001.1\0", 7) + good, CollectionLoadResult::WrongVersion},
        {"another major version", QByteArray("v002.0\0", 7) + good, CollectionLoadResult::WrongVersion},
        {"a capital letter", QByteArray("V001.0\0", 7) + good, CollectionLoadResult::WrongVersion},
        {"a record cut short", kMagic + good.first(51), CollectionLoadResult::CannotBeRead},
        {"a path cut short", kMagic + good.chopped(1), CollectionLoadResult::CannotBeRead},
        {"a good entry, then one cut short", kMagic + good + good.first(10), CollectionLoadResult::CannotBeRead},
        {"a path length of -1", kMagic + withLength(-1) + "abc", CollectionLoadResult::CannotBeRead},
        {"the most negative path length", kMagic + withLength(std::numeric_limits<std::int32_t>::min()) + "abc",
         CollectionLoadResult::CannotBeRead},
        {"the largest path length", kMagic + withLength(std::numeric_limits<std::int32_t>::max()) + "abc",
         CollectionLoadResult::CannotBeRead},
        {"a path one byte longer than the rest", kMagic + withLength(4) + "abc", CollectionLoadResult::CannotBeRead},
        // Entries the dialogs could not have made, which Make would refuse or choke on.
        {"30000 x 30000 pixels", kMagic + good + EntryBytes("/p/b.bmp", {.width = 30000, .height = 30000, .columns = 4, .rows = 3}),
         CollectionLoadResult::CannotBeRead},
        {"a negative width", kMagic + EntryBytes("/p/b.bmp", {.width = -5, .height = 20, .columns = 3, .rows = 2}),
         CollectionLoadResult::CannotBeRead},
        {"no columns", kMagic + EntryBytes("/p/b.bmp", {.width = 30, .height = 20, .columns = 0, .rows = 2, .adjust = 1}),
         CollectionLoadResult::CannotBeRead},
        {"46341 x 46341 pieces", kMagic + EntryBytes("/p/b.bmp", {.columns = 46341, .rows = 46341, .adjust = 1}),
         CollectionLoadResult::CannotBeRead},
        {"narrower than its columns", kMagic + EntryBytes("/p/b.bmp", {.width = 2, .height = 20, .columns = 3, .rows = 2}),
         CollectionLoadResult::CannotBeRead},
    };
    QTemporaryDir dir;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const ParsedCollection parsed = ParseCollection(k.bytes);
        EXPECT_EQ(parsed.result, k.expected);
        // Holds also for the cases where a good entry comes before the bad one: nothing is kept
        // from a file that fails part way.
        EXPECT_TRUE(parsed.entries.empty());

        const QString path = dir.filePath(QStringLiteral("bad.fpc"));
        WriteAll(path, k.bytes);
        // Filled and named beforehand, so that being empty and unnamed afterwards is the work of
        // the failed Load.
        Collection c = Lettered(2);
        c.setFileName(dir.filePath(QStringLiteral("before.fpc")));
        EXPECT_EQ(c.Load(path), k.expected);
        ExpectEmptyAndUnnamed(c);
        // A failed Load must not touch the file itself.
        EXPECT_EQ(ReadAll(path), k.bytes);
    }
}

TEST(CollectionFile, WhatCannotBeOpenedCannotBeRead)
{
    QTemporaryDir dir;
    // A folder exists under its path yet cannot be opened as a file, so testing for existence
    // alone would not catch it.
    const QString folder = dir.filePath(QStringLiteral("folder.fpc"));
    ASSERT_TRUE(QDir().mkdir(folder));
    for (const QString& path : {dir.filePath(QStringLiteral("missing.fpc")), folder}) {
        SCOPED_TRACE(path.toStdString());
        Collection c = Lettered(1);
        // The collection already bears the name it is about to load, and the failure must clear it
        // even so.
        c.setFileName(path);
        EXPECT_EQ(c.Load(path), CollectionLoadResult::CannotBeRead);
        ExpectEmptyAndUnnamed(c);
    }
}

TEST(CollectionFile, AFileTooLargeForAnyCollectionIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.fpc"));
    {
        // The inner block closes the file before Load opens it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(kMagic), kMagic.size());
        // One byte over the limit, which is the smallest size that must be refused.
        ASSERT_TRUE(file.resize(kLargestCollectionFile + 1));  // sparse: nothing is written
    }
    Collection c;
    EXPECT_EQ(c.Load(path), CollectionLoadResult::CannotBeRead);
    ExpectEmptyAndUnnamed(c);
}

TEST(CollectionFile, LoadReplacesWhatWasHeld)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("two.fpc"));
    // The second entry has no size of its own and is accepted because it adjusts to its image.
    WriteAll(path, kMagic + EntryBytes("x", {.width = 20, .height = 20, .columns = 2, .rows = 2}) +
                       EntryBytes("y", {.columns = 3, .rows = 3, .adjust = 1}));
    // Holds more entries than the file, so any left over would show in the paths.
    Collection c = Lettered(3);
    ASSERT_EQ(c.Load(path), CollectionLoadResult::Loaded);
    EXPECT_EQ(PathsOf(c), (std::vector<QString>{"x", "y"}));
    EXPECT_EQ(c.current()->picturePath, QStringLiteral("x"));
}

TEST(CollectionFile, AfterAFailedLoadSaveWritesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("damaged.fpc"));
    // The record promises 1000 bytes of path and none follow.
    const QByteArray damaged = kMagic + Record({.pathLength = 1000});
    WriteAll(path, damaged);
    Collection c;
    ASSERT_EQ(c.Load(path), CollectionLoadResult::CannotBeRead);
    // Gives Save something to write, so that its refusal comes from the missing name and not from
    // an empty list.
    c.AddEntry(QStringLiteral("new.bmp"), Settings(1, 1, 1, 1, false));
    EXPECT_FALSE(c.Save());  // no name: the command asks for one
    EXPECT_EQ(ReadAll(path), damaged);
}

TEST(CollectionFile, SaveNeedsANameAndAnExistingFolder)
{
    QTemporaryDir dir;
    Collection c = Lettered(2);
    // First refusal: there are entries but no name.
    EXPECT_FALSE(c.Save());

    const QString path = dir.filePath(QStringLiteral("absent/mine.fpc"));
    c.setFileName(path);
    EXPECT_FALSE(c.Save());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("absent"))));
    // Unlike a failed Load, a failed Save keeps the name and the entries, so nothing the user made
    // is lost.
    EXPECT_EQ(c.fileName(), path);
    EXPECT_EQ(c.count(), 2);
    // The missing folder is not created, and no temporary file stays behind in the existing one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

TEST(CollectionFile, SavingReplacesTheWholeOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mine.fpc"));
    // Far longer than the new file of 7 + 52 + 1 = 60 bytes, so a write that did not cut off the
    // old tail would leave z's at the end.
    WriteAll(path, QByteArray(4000, 'z'));
    Collection c;
    c.AddEntry(QStringLiteral("p"), Settings(7, 8, 9, 10, true));
    c.setFileName(path);
    ASSERT_TRUE(c.Save());
    EXPECT_EQ(ReadAll(path), kMagic + EntryBytes("p", {.width = 7, .height = 8, .columns = 9, .rows = 10, .adjust = 1}));
}

#if defined(__unix__)
// Lowers the process's file-size limit so that writing past `bytes` fails, as on a full disk;
// the signal such a write raises is ignored meanwhile, so the write reports the error.
class FileSizeLimit {
public:
    // The limit applies to the whole process, not to one file, so an instance should live just as
    // long as the write under test.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Starting from the saved values keeps the hard limit as it was. Lowering that too would
        // stop an unprivileged process from raising the soft limit again in the destructor.
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        // Set before the limit is lowered: with the signal's default action a write past the limit
        // would end the process.
        savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit()
    {
        // Undone in reverse order, so the signal is still ignored until the old limit is back.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, savedHandler_);
    }
    // A copy would restore the limit and the handler a second time, possibly while the first
    // object is still in use.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*savedHandler_)(int) = SIG_DFL;
};

TEST(CollectionFile, AFailedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mine.fpc"));
    Collection c = Lettered(2);
    c.setFileName(path);
    ASSERT_TRUE(c.Save());
    const QByteArray before = ReadAll(path);

    // Changes the collection, so a Save that got through would be told apart from the old file.
    c.AddEntry(QString(500, u'q'), Settings(1, 1, 1, 1, false));
    {
        // The magic and the first entry take 7 + 53 = 60 bytes, so the limit of 64 falls inside
        // the second entry's record. The first Save had to come before this, as its 113 bytes
        // would not have fitted either.
        const FileSizeLimit limit(64);
        EXPECT_FALSE(c.Save());
    }
    // Read after the inner block, once the limit has been lifted.
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{QStringLiteral("mine.fpc")});  // no half-written file is left beside it
}
#endif

}  // namespace
