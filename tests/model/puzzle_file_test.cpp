/*
 * Checks the byte format of saved puzzles from both ends: puzzles are encoded and compared with
 * offsets spelled out by hand, then parsed and laid onto a fresh puzzle. The offsets and record
 * sizes are kept apart from the encoder, so a change of format made there shows up as a failure
 * here. Tests of altered input take the bytes that SavedGame prepares, copy them, patch or cut the
 * copy at a place worked out by Layout, and check the status, the fault and what the parser kept.
 * Layout must be built from intact bytes, since it trusts the counts in the header.
 */
#include "model/invariants.h"
#include "model/puzzle_file.h"
#include "support/puzzle_fixture.h"
#include "model/apply_puzzle_file.h"
#include "model/grouping.h"
#include "support/board_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// Header fields at their offsets in the file.
constexpr qsizetype kFrameX = 7;
// The numeric header fields are four bytes each and follow the seven-byte magic without a gap, so
// they sit at 7, 11, 15 and so on, none of them on a four-byte boundary. They have to be read and
// written byte by byte.
constexpr qsizetype kFrameY = 11;
constexpr qsizetype kWidth = 15;
constexpr qsizetype kHeight = 19;
constexpr qsizetype kGroupCount = 23;
constexpr qsizetype kTrayCount = 27;
constexpr qsizetype kLastTrayId = 31;
constexpr qsizetype kLastGroupId = 35;
constexpr qsizetype kColumns = 39;
constexpr qsizetype kRows = 43;
constexpr qsizetype kStyle = 47;
constexpr qsizetype kPathLength = 51;
constexpr qsizetype kReserved = 55;
// A single byte, unlike the numbers before it. With the reserved byte at 55 and two bytes of
// padding at 57 and 58 it fills the four bytes before the path.
constexpr qsizetype kOutlineFlag = 56;
// The path is the first part of variable length, so the places of all later sections depend on its
// stored length. That is why no constants exist for them and Layout works them out.
constexpr qsizetype kPath = 59;

// Fields within a piece record.
constexpr qsizetype kPieceX = 0;
constexpr qsizetype kPieceY = 4;
constexpr qsizetype kLevel = 8;
constexpr qsizetype kKnob = 12;
constexpr qsizetype kTopEdge = 16;
constexpr qsizetype kBottomEdge = 20;
constexpr qsizetype kRightEdge = 24;
constexpr qsizetype kLeftEdge = 28;
constexpr qsizetype kGroupId = 32;
constexpr qsizetype kTrayId = 36;
// From here the record holds single bytes: three flags and one byte of padding. Ten four-byte
// numbers and these four bytes make the 44 bytes of a piece record.
constexpr qsizetype kSet = 40;
constexpr qsizetype kVisible = 41;
constexpr qsizetype kGrouped = 42;
constexpr qsizetype kPiecePadding = 43;

// Reads a little-endian number at any offset, aligned or not. The bytes 2C 01 00 00 give 0x2C +
// 0x100 = 300, and four bytes of FF give -1. The caller must make sure that four bytes exist at
// the offset.
std::int32_t Int32At(const QByteArray& bytes, qsizetype at)
{
    std::uint32_t u = 0;
    // The cast to an unsigned byte comes first because char may be signed: a byte of 0xFF would
    // otherwise widen to -1 and set all the higher bits as well.
    for (int i = 0; i < 4; ++i) u |= std::uint32_t{static_cast<std::uint8_t>(bytes[at + i])} << (8 * i);
    return static_cast<std::int32_t>(u);
}

// The inverse of Int32At. It overwrites four bytes in place and does not grow the array, so the
// space must already be there.
void PutInt32(QByteArray& bytes, qsizetype at, std::int32_t value)
{
    // Shifting is done on the unsigned form, which has a defined bit pattern for negative values:
    // -1 becomes 0xFFFFFFFF and is stored as four bytes of FF.
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((u >> (8 * i)) & 0xFFu);
}

// Where the sections and records of a file begin.
struct Layout {
    qsizetype trays = 0;
    qsizetype groups = 0;
    qsizetype pieces = 0;

    // Each start builds on the one before, so the order of the three lines matters. Two trays and
    // two groups put the groups 2 * 68 = 136 bytes after the trays and the pieces another 2 * 24 =
    // 48 bytes on. The counts are used as they stand, so the bytes must hold a whole header with
    // valid counts.
    explicit Layout(const QByteArray& bytes)
    {
        trays = kPath + Int32At(bytes, kPathLength);
        groups = trays + 68 * qsizetype{Int32At(bytes, kTrayCount)};
        pieces = groups + 24 * qsizetype{Int32At(bytes, kGroupCount)};
    }
    // A tray record is 68 bytes: the tests below use the id at 0, the visible size at 12 and 16, a
    // reserved field at 20 and the eleven numbers of the window placement from 24, which end at 24
    // + 44 = 68.
    [[nodiscard]] qsizetype tray(int i) const { return trays + 68 * i; }
    // A group record is six numbers, 24 bytes, with the id first and the id of its tray last, at
    // offset 20.
    [[nodiscard]] qsizetype group(int i) const { return groups + 24 * i; }
    [[nodiscard]] qsizetype piece(int i) const { return pieces + 44 * i; }
};

// A game in progress of 4 x 3 jigsaw pieces (40 x 40 cells, knobs of 5) with all there is to
// save: trays 1 and 3 (2 was closed) with placements, piece 5 alone in tray 3, group 1 of
// pieces 0 and 1 on the board, group 3 of pieces 6 and 7 in tray 1 (group 2 was dissolved),
// every other piece set at home, the z-order reversed and a picture path outside ASCII.
struct SavedGame : PuzzleFixture {
    // Groups 1 and 2 are made before this one, so it gets id 3 even though only two groups are
    // left at the end. The constructor checks that.
    static constexpr int kTrayGroup = 3;
    // The pieces that are neither in a group (0, 1, 6, 7) nor loose in a tray (5). A set piece has
    // to be on the board and ungrouped, so the lists must not overlap.
    static constexpr std::array kSetPieces{2, 3, 4, 8, 9, 10, 11};

    SavedGame()
    {
        puzzle.picturePath = "pictures/ñandú 2.jpg";
        // This reference and the one to the third tray are still used after trays have been added
        // and one removed. The puzzle's tray container must therefore keep its elements where they
        // are.
        Tray& first = AddTray(200, 150);
        first.left = 15;
        first.top = 77;
        // Different and partly negative values, so that swapped fields or a lost sign would show
        // when the placement is compared after reading.
        first.placement = {44, 2, 1, -1, -1, -8, -30, 10, 40, 210, 190};
        AddTray(120, 90);
        Tray& third = AddTray(160, 100, {500, 120});
        third.left = 640;
        third.top = 300;
        third.placement.showCmd = 3;
        // Tray 2 goes but its id stays used up. The file then holds two trays with ids 1 and 3 and
        // a last id of 3, so a reader that took the count for the highest id would be caught.
        puzzle.RemoveTrayRecord(2);

        Join({0, 1});
        // Makes and dissolves a group only to use up id 2, leaving the same kind of gap among the
        // groups as among the trays.
        EXPECT_TRUE(DeleteGroup(puzzle, puzzle.CreateGroup(0, nullptr)));
        PutInTray(6, first, {20, 20});
        PutInTray(7, first, {60, 20});
        EXPECT_EQ(puzzle.CreateGroup(0, &first), kTrayGroup);
        AddToGroup(puzzle, kTrayGroup, std::array{6, 7});
        PutInTray(5, third, {-12, 7});
        piece(5).visible = false;
        for (int i : kSetPieces) SetAtHome(i);

        // Level and order are inverse to each other and must change together: piece 0 gets level
        // 11 and order[11] becomes 0. Reversing them makes the level differ from the index for
        // each of the twelve pieces, so a reader that confused the two would fail.
        for (int i = 0; i < puzzle.pieceCount; ++i) {
            piece(i).level = puzzle.pieceCount - 1 - i;
            puzzle.order[static_cast<std::size_t>(piece(i).level)] = i;
        }
        // The state was put together by hand, so it is checked before it is saved. Otherwise a
        // refusal by the parser could be the fixture's doing.
        EXPECT_EQ(CheckPuzzleInvariants(puzzle), "");
        // Comes last, because the bytes are a snapshot: changes made to the puzzle later do not
        // reach them.
        bytes = SerializePuzzle(puzzle);
    }

    QByteArray bytes;
};

// Fixes the format in absolute terms. A round trip alone would not notice an encoder and a parser
// that had changed in the same way, so the fields are compared at their offsets before the file is
// parsed.
TEST(PuzzleFile, TenByTenJigsawLaysOutEveryFieldAtItsOffset)
{
    BoardFixture f;
    f.Prepare(10, 10, 200, 200, PieceStyle::Jigsaw, 300, 210);
    ASSERT_EQ(f.puzzle.Generate(7), GenerateResult::Made);
    f.puzzle.picturePath = "pict.bmp";
    f.puzzle.drawOutline = true;
    const QByteArray bytes = SerializePuzzle(f.puzzle);

    // 59 bytes of header, 8 of path and 100 * 44 = 4400 of pieces, with no trays or groups between
    // them.
    ASSERT_EQ(bytes.size(), 4467);
    EXPECT_EQ(PuzzleFileSize(10, 10, 8, 0, 0), 4467);
    // The explicit length keeps the zero byte at the end of the magic. Without it the array would
    // stop at that zero and be six bytes long.
    EXPECT_EQ(bytes.first(7), QByteArray("v001.0\0", 7));
    // 300 = 0x12C, little-endian.
    EXPECT_EQ(bytes.sliced(kFrameX, 4), QByteArray("\x2C\x01\0\0", 4));
    EXPECT_EQ(Int32At(bytes, kFrameY), 210);
    EXPECT_EQ(Int32At(bytes, kWidth), 200);
    EXPECT_EQ(Int32At(bytes, kHeight), 200);
    EXPECT_EQ(Int32At(bytes, kGroupCount), 0);
    EXPECT_EQ(Int32At(bytes, kTrayCount), 0);
    EXPECT_EQ(Int32At(bytes, kLastTrayId), 0);
    EXPECT_EQ(Int32At(bytes, kLastGroupId), 0);
    EXPECT_EQ(Int32At(bytes, kColumns), 10);
    EXPECT_EQ(Int32At(bytes, kRows), 10);
    EXPECT_EQ(Int32At(bytes, kStyle), 2);
    EXPECT_EQ(Int32At(bytes, kPathLength), 8);
    EXPECT_EQ(bytes.sliced(kReserved, 4), QByteArray("\0\1\0\0", 4));  // reserved, outline flag, padding
    EXPECT_EQ(bytes.sliced(kPath, 8), QByteArray("pict.bmp"));

    const Layout layout(bytes);
    ASSERT_EQ(layout.pieces, 59 + 8);
    for (int i = 0; i < 100; ++i) {
        SCOPED_TRACE(i);
        const Piece& piece = f.puzzle.piece(i);
        const qsizetype at = layout.piece(i);
        EXPECT_EQ(Int32At(bytes, at + kPieceX), piece.x);
        EXPECT_EQ(Int32At(bytes, at + kPieceY), piece.y);
        // Freshly made pieces lie in index order, so level and index agree here. SavedGame covers
        // the case where they differ.
        EXPECT_EQ(Int32At(bytes, at + kLevel), i);
        EXPECT_EQ(Int32At(bytes, at + kKnob), 2);  // 20-pixel rows, an eighth of them
        EXPECT_EQ(Int32At(bytes, at + kTopEdge), static_cast<int>(piece.topEdge));
        EXPECT_EQ(Int32At(bytes, at + kBottomEdge), static_cast<int>(piece.bottomEdge));
        EXPECT_EQ(Int32At(bytes, at + kRightEdge), static_cast<int>(piece.rightEdge));
        EXPECT_EQ(Int32At(bytes, at + kLeftEdge), static_cast<int>(piece.leftEdge));
        // Twelve bytes compared at once: group id 0, tray id 0 for a piece on the board, then set
        // 0, visible 1, grouped 0 and the padding.
        EXPECT_EQ(bytes.sliced(at + kGroupId, 12), QByteArray("\0\0\0\0\0\0\0\0\0\1\0\0", 12));
    }
    EXPECT_EQ(Int32At(bytes, layout.piece(0) + kTopEdge), 0);  // the border is flat
    EXPECT_EQ(Int32At(bytes, layout.piece(0) + kLeftEdge), 0);

    const ParsedPuzzleFile parsed = ParsePuzzleFile(bytes);
    EXPECT_EQ(parsed.status, PuzzleFileStatus::Read);
    EXPECT_EQ(parsed.fault, PuzzleFileFault::None);
    EXPECT_EQ(parsed.pieces.size(), 100u);
}

TEST(PuzzleFile, GameWithTraysAndGroupsComesBackFieldForField)
{
    SavedGame g;
    const Puzzle& p = g.puzzle;
    // The fixed parts add up to 59 + 2 * 68 + 2 * 24 + 12 * 44 = 771 bytes, and the length of the
    // path comes on top.
    ASSERT_EQ(g.bytes.size(), PuzzleFileSize(4, 3, static_cast<std::int64_t>(p.picturePath.size()), 2, 2));

    const ParsedPuzzleFile file = ParsePuzzleFile(g.bytes);
    ASSERT_EQ(file.status, PuzzleFileStatus::Read);
    EXPECT_EQ(file.fault, PuzzleFileFault::None);
    EXPECT_EQ(file.stoppedEarly, PuzzleFileSection::None);

    const PuzzleFileHeader& h = file.header;
    EXPECT_EQ(h.frameX, p.originX);
    EXPECT_EQ(h.frameY, p.originY);
    EXPECT_EQ(h.width, p.width);
    EXPECT_EQ(h.height, p.height);
    EXPECT_EQ(h.groupCount, 2);
    EXPECT_EQ(h.trayCount, 2);
    EXPECT_EQ(h.lastTrayId, 3);
    EXPECT_EQ(h.lastGroupId, 3);
    EXPECT_EQ(h.columns, 4);
    EXPECT_EQ(h.rows, 3);
    EXPECT_EQ(h.style, PieceStyle::Jigsaw);
    EXPECT_EQ(h.pathLength, static_cast<int>(p.picturePath.size()));
    EXPECT_TRUE(h.drawOutline);
    EXPECT_EQ(file.picturePath, p.picturePath);

    ASSERT_EQ(file.trays.size(), 2u);
    // Records and trays are walked side by side, so the order of the trays in the file is checked
    // along with their contents. The size check above keeps the iterator within the list.
    auto tray = p.trays.begin();
    for (const TrayFileRecord& t : file.trays) {
        EXPECT_EQ(t.id, tray->id);
        EXPECT_EQ(t.left, tray->left);
        EXPECT_EQ(t.top, tray->top);
        EXPECT_EQ(t.visibleWidth, tray->visibleWidth);
        EXPECT_EQ(t.visibleHeight, tray->visibleHeight);
        // Compares the placement as raw bytes, which covers its fields in one go. This works as
        // long as the struct has no padding between them.
        EXPECT_EQ(std::memcmp(&t.placement, &tray->placement, sizeof(WindowPlacement)), 0);
        ++tray;
    }
    EXPECT_EQ(file.trays[0].placement.maxPositionY, -30);
    EXPECT_EQ(file.trays[1].id, 3);

    ASSERT_EQ(file.groups.size(), 2u);
    auto group = p.groups.begin();
    for (const GroupFileRecord& r : file.groups) {
        // The holder is followed without a check because a group on the board points to the board,
        // not to null. Group 1 thus comes out with tray id 0.
        EXPECT_EQ(r, (GroupFileRecord{group->id, group->x, group->y, group->width, group->height, group->holder->id}));
        ++group;
    }
    EXPECT_EQ(file.groups[1].trayId, 1);

    ASSERT_EQ(file.pieces.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const PieceFileRecord& r = file.pieces[static_cast<std::size_t>(i)];
        const Piece& piece = p.piece(i);
        EXPECT_EQ(r.x, piece.x);
        EXPECT_EQ(r.y, piece.y);
        EXPECT_EQ(r.level, piece.level);
        EXPECT_EQ(r.knobSize, 5);
        EXPECT_EQ(r.topEdge, piece.topEdge);
        EXPECT_EQ(r.bottomEdge, piece.bottomEdge);
        EXPECT_EQ(r.rightEdge, piece.rightEdge);
        EXPECT_EQ(r.leftEdge, piece.leftEdge);
        EXPECT_EQ(r.groupId, piece.groupId);
        EXPECT_EQ(r.trayId, piece.holder->id);
        EXPECT_EQ(r.set, piece.set);
        EXPECT_EQ(r.visible, piece.visible);
        EXPECT_EQ(r.grouped, piece.grouped);
    }
    // A position inside a tray may be negative: the fixture put this piece at (-12, 7), and the
    // parser has to accept it and keep the sign.
    EXPECT_EQ(file.pieces[5].x, -12);
    EXPECT_FALSE(file.pieces[5].visible);

    // What was read encodes to the very same bytes.
    EXPECT_EQ(EncodePuzzleFile(file), g.bytes);
}

// Set pieces must lie at their homes; this follows Generate's cells through an uneven grid,
// where the first columns and rows are a pixel larger, and through tabs on every side.
// Reading lays a file onto a puzzle cut afresh from its header, as rectangles, with no window:
// the trays are opened through the caller, and the puzzle saves back to the same bytes.
TEST(ApplyPuzzleFile, TheSavedGameComesBackWholeWithoutAWindow)
{
    const SavedGame saved;
    const ParsedPuzzleFile file = ParsePuzzleFile(saved.bytes);
    ASSERT_EQ(file.status, PuzzleFileStatus::Read);
    // Begins with the other style on purpose. The jigsaw style and the outlines checked below can
    // then come only from the file, not from what the fixture had already made.
    PuzzleFixture fresh(PieceStyle::Rectangles);
    fresh.puzzle.picturePath = file.picturePath;
    std::vector<int> opened;
    // The callback stands in for opening a tray window. The tray already has its id when it is
    // called, and the callback supplies position, size, placement and a surface to draw on.
    ApplyPuzzleFile(fresh.puzzle, file, [&](Tray& tray, const TrayFileRecord& record) {
        opened.push_back(tray.id);
        tray.left = record.left;
        tray.top = record.top;
        // The content starts out as large as the visible part.
        tray.visibleWidth = tray.contentWidth = record.visibleWidth;
        tray.visibleHeight = tray.contentHeight = record.visibleHeight;
        tray.placement = record.placement;
        EXPECT_TRUE(MakeSurface(tray.surfaceDC, record.visibleWidth, record.visibleHeight));
    });

    // One call for each tray in the file, in file order, with the ids as saved. They are not
    // renumbered to 1 and 2.
    EXPECT_EQ(opened, (std::vector<int>{1, 3}));
    const Puzzle& p = fresh.puzzle;
    EXPECT_EQ(CheckPuzzleInvariants(p), "");
    EXPECT_EQ(p.style, PieceStyle::Jigsaw);
    // The file names holders by id. These lines check that the ids were turned into pointers to
    // the fresh puzzle's own trays and board.
    EXPECT_EQ(p.piece(6).holder, &p.trays.front());
    EXPECT_EQ(p.piece(5).holder, &p.trays.back());
    EXPECT_EQ(p.GroupWithId(SavedGame::kTrayGroup)->holder, &p.trays.front());
    EXPECT_EQ(p.piece(0).holder, &p.board);
    // Outlines are not in the file, which stores only the knob size and the four edges. Equal
    // regions show that each piece was cut again from those.
    for (int i = 0; i < p.pieceCount; ++i) EXPECT_EQ(p.piece(i).region, saved.puzzle.piece(i).region) << i;
    // Piece 5 was saved hidden, as only a carry leaves a piece; it comes back shown.
    EXPECT_TRUE(p.piece(5).visible);
    QByteArray expected = saved.bytes;
    // The one byte that may differ from the saved file. Setting it in the expected bytes keeps the
    // comparison strict for all the others.
    expected[Layout(expected).piece(5) + kVisible] = 1;
    EXPECT_EQ(SerializePuzzle(p), expected);
}

TEST(PuzzleFile, PiecesSetAtHomeOnAnUnevenGridReadBack)
{
    BoardFixture f;
    // 103 pixels over 5 columns make three of 21 and two of 20, and 62 over 3 rows make two of 21
    // and one of 20. The last column starts at 83, not at 4 * 20 = 80, so a parser that worked out
    // homes from an even cell size would refuse these pieces.
    f.Prepare(5, 3, 103, 62, PieceStyle::Jigsaw, 250, 190);
    ASSERT_EQ(f.puzzle.Generate(21), GenerateResult::Made);
    for (Piece& piece : f.puzzle.pieces) {
        piece.MoveTo(piece.homeX, piece.homeY, Redraw::No);
        piece.set = true;
    }
    ASSERT_EQ(CheckPuzzleInvariants(f.puzzle), "");
    // The parser works out the homes itself to judge set pieces. A difference of one pixel from
    // Generate would end in SetPieceAwayFromHome.
    const ParsedPuzzleFile file = ParsePuzzleFile(SerializePuzzle(f.puzzle));
    EXPECT_EQ(file.status, PuzzleFileStatus::Read);
    EXPECT_EQ(file.fault, PuzzleFileFault::None);
}

TEST(PuzzleFile, RectanglesStoreNoEdgesOrKnobsAndReadingIgnoresThem)
{
    BoardFixture f;
    f.Prepare(3, 2, 90, 60, PieceStyle::Rectangles);
    ASSERT_EQ(f.puzzle.Generate(5), GenerateResult::Made);
    QByteArray bytes = SerializePuzzle(f.puzzle);
    const Layout layout(bytes);
    ASSERT_EQ(bytes.size(), layout.piece(6));
    // The 20 bytes are the knob size and the four edges, five numbers in a row from offset 12 to
    // 31.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(bytes.sliced(layout.piece(i) + kKnob, 20), QByteArray(20, '\0')) << i;

    // Knob and edges of a rectangles file are not read, so nonsense there does no harm.
    PutInt32(bytes, layout.piece(4) + kKnob, -5);
    PutInt32(bytes, layout.piece(4) + kTopEdge, 7);
    // In a jigsaw file this would be a tab on the border of the puzzle, and the two values above
    // would be a bad knob size and a bad edge kind. Each of them would get the file refused.
    PutInt32(bytes, layout.piece(0) + kLeftEdge, 1);
    const ParsedPuzzleFile file = ParsePuzzleFile(bytes);
    EXPECT_EQ(file.status, PuzzleFileStatus::Read);
    EXPECT_EQ(file.header.style, PieceStyle::Rectangles);
    EXPECT_EQ(file.pieces.size(), 6u);
}

TEST(PuzzleFile, MagicDecidesTheVersion)
{
    const QByteArray valid = SavedGame().bytes;
    struct Case {
        const char* name;
        QByteArray bytes;
        PuzzleFileStatus status;
    };
    // Only the first six bytes are compared. The seventh may hold any value but must be present:
    // six bytes alone count as the wrong version, while seven bytes of magic count as a damaged
    // file.
    QByteArray seventhNotZero = valid;
    seventhNotZero[6] = 'x';
    QByteArray otherVersion = valid;
    otherVersion[3] = '2';
    QByteArray capital = valid;
    capital[0] = 'V';
    const Case cases[] = {
        {"seventh byte not zero", seventhNotZero, PuzzleFileStatus::Read},
        {"empty", QByteArray(), PuzzleFileStatus::WrongVersion},
        {"other version", otherVersion, PuzzleFileStatus::WrongVersion},
        {"capital V", capital, PuzzleFileStatus::WrongVersion},
        {"six bytes of magic only", QByteArray("v001.0"), PuzzleFileStatus::WrongVersion},
        {"text", QByteArray("hello, world, this is not a puzzle"), PuzzleFileStatus::WrongVersion},
    };
    for (const Case& c : cases) {
        const ParsedPuzzleFile file = ParsePuzzleFile(c.bytes);
        EXPECT_EQ(file.status, c.status) << c.name;
        if (c.status == PuzzleFileStatus::WrongVersion) {
            EXPECT_TRUE(file.pieces.empty()) << c.name;
        }
    }
}

TEST(PuzzleFile, BytesThatAreNotReadChangeNothing)
{
    const SavedGame g;
    const ParsedPuzzleFile original = ParsePuzzleFile(g.bytes);
    const Layout layout(g.bytes);
    struct Case {
        const char* name;
        qsizetype at;
        char value;
    };
    // The offsets point into the middle of fields: 21 is inside the reserved number at 20 of a
    // tray record, and 6 is inside the x of a group's box. An outline flag of 7 is accepted too,
    // whereas a piece's set flag of 2 is refused as BadFlag.
    const Case cases[] = {
        {"reserved header byte", kReserved, '\x55'},
        {"outline flag", kOutlineFlag, '\x07'},
        {"header padding", kReserved + 2, '\x7F'},
        {"reserved tray field", layout.tray(1) + 21, '\x09'},
        {"group box, written for reference", layout.group(0) + 6, '\x33'},
        {"piece padding", layout.piece(11) + kPiecePadding, '\xFF'},
    };
    for (const Case& c : cases) {
        QByteArray bytes = g.bytes;
        bytes[c.at] = c.value;
        const ParsedPuzzleFile file = ParsePuzzleFile(bytes);
        EXPECT_EQ(file.status, PuzzleFileStatus::Read) << c.name;
        // Groups are left out of the comparison because one of the cases changes a group's own
        // box.
        EXPECT_EQ(file.trays, original.trays) << c.name;
        EXPECT_EQ(file.pieces, original.pieces) << c.name;
    }
    // Whatever follows the pieces is not read.
    const ParsedPuzzleFile longer = ParsePuzzleFile(g.bytes + g.bytes);
    // Taken as a block, the second copy would have the tag v001 and a length starting with the
    // characters '.' and '0'. That is either negative or at least 0x302E = 12334, far past the
    // end, so it is passed over.
    EXPECT_EQ(longer.status, PuzzleFileStatus::Read);
    EXPECT_EQ(longer.stoppedEarly, PuzzleFileSection::None);
    EXPECT_EQ(longer.pieces, original.pieces);
}

// A tagged block: its four-byte tag, its length, then `body`.
QByteArray Block(const char* tag, std::int32_t length, const QByteArray& body)
{
    // The length is passed separately from the body so that a test can state a wrong one. The tag
    // is taken as exactly four bytes, without its terminating zero.
    QByteArray bytes(tag, 4);
    // Makes room for the length first, since PutInt32 only overwrites bytes that exist.
    bytes.append(QByteArray(4, '\0'));
    PutInt32(bytes, 4, length);
    return bytes + body;
}

// The body of a time block: four bytes, little-endian like the other numbers.
QByteArray Seconds(std::int32_t seconds)
{
    QByteArray bytes(4, '\0');
    PutInt32(bytes, 0, seconds);
    return bytes;
}

TEST(PuzzleFile, TimePlayedIsABlockAfterThePieces)
{
    const SavedGame g;
    PuzzleFileContents contents = PuzzleFileContentsOf(g.puzzle);
    EXPECT_EQ(ParsePuzzleFile(g.bytes).secondsPlayed, 0);  // a file without the block
    // Zero seconds write no block at all, which is why a puzzle without time encodes to the same
    // bytes as before. Any other test value would do here, as long as it is not zero.
    contents.secondsPlayed = 3725;
    const QByteArray timed = EncodePuzzleFile(contents);
    // The pieces' bytes as they were, then the block alone.
    ASSERT_EQ(timed.size(), g.bytes.size() + 12);
    EXPECT_TRUE(timed.startsWith(g.bytes));
    EXPECT_EQ(timed.sliced(g.bytes.size()), Block("TIME", 4, Seconds(3725)));
    const ParsedPuzzleFile read = ParsePuzzleFile(timed);
    ASSERT_EQ(read.status, PuzzleFileStatus::Read);
    EXPECT_EQ(read.secondsPlayed, 3725);
    EXPECT_EQ(read.pieces, ParsePuzzleFile(g.bytes).pieces);
    EXPECT_EQ(EncodePuzzleFile(read), timed);
}

TEST(PuzzleFile, ABlockThatCannotBeReadIsPassedOverNeverThePuzzle)
{
    const SavedGame g;
    const ParsedPuzzleFile plain = ParsePuzzleFile(g.bytes);
    const QByteArray time = Block("TIME", 4, Seconds(90));
    struct Case {
        const char* name;
        QByteArray after;
        std::int32_t seconds;
    };
    // The walk from block to block depends on the stored lengths. An unknown tag is skipped by its
    // length, 8 + 3 bytes for the first case, with no rounding up. After a negative length the
    // next block cannot be found, so the good time behind it is lost as well, while a time read
    // before a damaged block is kept.
    const Case cases[] = {
        {"an unknown block before the time", Block("ZZZZ", 3, "abc") + time, 90},
        {"an empty unknown block", Block("NOTE", 0, {}) + time, 90},
        {"a time block of the wrong size", Block("TIME", 8, Seconds(90) + Seconds(1)), 0},
        {"a negative time", Block("TIME", 4, Seconds(-5)), 0},
        {"a time cut short", Block("TIME", 4, Seconds(90)).first(10), 0},
        {"a length past the end", Block("TIME", 400, Seconds(90)), 0},
        {"a negative length", Block("TIME", -4, Seconds(90)) + time, 0},
        {"half a block head", QByteArray("TIM", 3), 0},
        {"a damaged block after the time", time + Block("ZZZZ", 1 << 30, {}), 90},
        {"a lower-case tag", Block("time", 4, Seconds(90)), 0},
    };
    for (const Case& c : cases) {
        const ParsedPuzzleFile file = ParsePuzzleFile(g.bytes + c.after);
        EXPECT_EQ(file.status, PuzzleFileStatus::Read) << c.name;
        // Trouble among the blocks is not reported as an early stop. That field speaks only of the
        // sections up to the pieces.
        EXPECT_EQ(file.stoppedEarly, PuzzleFileSection::None) << c.name;
        EXPECT_EQ(file.secondsPlayed, c.seconds) << c.name;
        EXPECT_EQ(file.trays, plain.trays) << c.name;
        EXPECT_EQ(file.groups, plain.groups) << c.name;
        EXPECT_EQ(file.pieces, plain.pieces) << c.name;
    }
    // A piece section cut short has no blocks after it: what follows the last whole record is
    // not taken for one.
    const QByteArray cut = g.bytes.first(g.bytes.size() - 30) + time;
    EXPECT_EQ(ParsePuzzleFile(cut).secondsPlayed, 0);
}

TEST(PuzzleFile, FileCutShortKeepsTheWholeRecordsBeforeTheCut)
{
    const SavedGame g;
    const ParsedPuzzleFile whole = ParsePuzzleFile(g.bytes);
    const Layout layout(g.bytes);
    struct Case {
        const char* name;
        qsizetype length;
        PuzzleFileStatus status;
        PuzzleFileSection stoppedEarly;
        std::size_t pieces;
    };
    // Everything before the pieces must be whole, and at least half of the pieces, here 6 of 12.
    // One byte less than six records leaves five and the file is Damaged; exactly six records are
    // Read. A record begun but not finished is dropped.
    const Case cases[] = {
        {"magic only", 7, PuzzleFileStatus::Damaged, PuzzleFileSection::Header, 0},
        {"inside the header", 40, PuzzleFileStatus::Damaged, PuzzleFileSection::Header, 0},
        {"inside the path", kPath + 3, PuzzleFileStatus::Damaged, PuzzleFileSection::Path, 0},
        {"inside the second tray", layout.tray(1) + 30, PuzzleFileStatus::Damaged, PuzzleFileSection::Trays, 0},
        {"inside the groups", layout.group(0) + 5, PuzzleFileStatus::Damaged, PuzzleFileSection::Groups, 0},
        {"before half the pieces", layout.piece(5) + 43, PuzzleFileStatus::Damaged, PuzzleFileSection::Pieces, 0},
        {"after exactly half the pieces", layout.piece(6), PuzzleFileStatus::Read, PuzzleFileSection::Pieces, 6},
        {"inside the tenth piece", layout.piece(9) + 20, PuzzleFileStatus::Read, PuzzleFileSection::Pieces, 9},
        {"one byte short", g.bytes.size() - 1, PuzzleFileStatus::Read, PuzzleFileSection::Pieces, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedPuzzleFile file = ParsePuzzleFile(g.bytes.first(c.length));
        EXPECT_EQ(file.status, c.status);
        EXPECT_EQ(file.stoppedEarly, c.stoppedEarly);
        // Has to stop the case on failure, because the loop below indexes the pieces up to this
        // count.
        ASSERT_EQ(file.pieces.size(), c.pieces);
        if (c.pieces == 0) continue;
        // The header still speaks of 4 x 3 pieces although fewer were read, so the number of
        // pieces must be taken from the list and not from the grid.
        EXPECT_EQ(file.header, whole.header);
        EXPECT_EQ(file.trays, whole.trays);
        // Group records are kept even when their members are lost: with six pieces read, group 3
        // remains although its pieces 6 and 7 are gone.
        EXPECT_EQ(file.groups, whole.groups);
        for (std::size_t i = 0; i < c.pieces; ++i) EXPECT_EQ(file.pieces[i], whole.pieces[i]) << i;
    }
}

// A field of a valid file, patched to a value that makes the file impossible.
struct Damage {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing. The layout
    // they receive describes the undamaged file, so patching a count does not move the other
    // offsets.
    void (*patch)(QByteArray& bytes, const Layout& at);
    PuzzleFileFault fault;
};

// A seam turned to meet like with like: piece a's edge takes the value of its neighbour's.
void CopyEdge(QByteArray& bytes, qsizetype to, qsizetype from) { PutInt32(bytes, to, Int32At(bytes, from)); }

// Each entry names the exact fault, not just a refusal. Where a patch breaks several rules this
// also fixes which one is reported: 1000 columns ask for far more pieces than the file holds, yet
// BadGrid is expected and not TooFewPieces.
const Damage kDamages[] = {
    {"negative group count", [](QByteArray& b, const Layout&) { PutInt32(b, kGroupCount, -1); },
     PuzzleFileFault::NegativeField},
    {"negative tray count", [](QByteArray& b, const Layout&) { PutInt32(b, kTrayCount, -1); },
     PuzzleFileFault::NegativeField},
    {"negative path length", [](QByteArray& b, const Layout&) { PutInt32(b, kPathLength, -1); },
     PuzzleFileFault::NegativeField},
    {"negative last group id", [](QByteArray& b, const Layout&) { PutInt32(b, kLastGroupId, -4); },
     PuzzleFileFault::NegativeField},
    {"no columns", [](QByteArray& b, const Layout&) { PutInt32(b, kColumns, 0); }, PuzzleFileFault::BadGrid},
    {"negative rows", [](QByteArray& b, const Layout&) { PutInt32(b, kRows, -3); }, PuzzleFileFault::BadGrid},
    {"pieces past 32 bits",
     [](QByteArray& b, const Layout&) {
         // The product is 2 to the power of 32, which wraps to 0 in 32 bits. The piece count has
         // to be judged in a wider type.
         PutInt32(b, kColumns, 65536);
         PutInt32(b, kRows, 65536);
     },
     PuzzleFileFault::BadGrid},
    {"more pieces across than the pieces dialog allows", [](QByteArray& b, const Layout&) { PutInt32(b, kColumns, 1000); },
     PuzzleFileFault::BadGrid},
    {"a puzzle wider than the size dialog allows", [](QByteArray& b, const Layout&) { PutInt32(b, kWidth, 30000); },
     PuzzleFileFault::TooLarge},
    {"more trays than a player uses", [](QByteArray& b, const Layout&) { PutInt32(b, kTrayCount, kMaxFileTrays + 1); },
     PuzzleFileFault::TooLarge},
    {"a tray of many boards",
     [](QByteArray& b, const Layout& at) {
         // Width and height of the tray's visible part, together 900 million pixels.
         PutInt32(b, at.tray(0) + 12, 30000);
         PutInt32(b, at.tray(0) + 16, 30000);
     },
     PuzzleFileFault::TooLarge},
    {"a piece far into its tray, which would grow to hold it",
     [](QByteArray& b, const Layout& at) {
         // Piece 5 lies in tray 3. The fault is TooLarge because of what its position would do to
         // the tray, and not the OutOfRange given to a piece beyond kMaxFileCoordinate.
         PutInt32(b, at.piece(5) + kPieceX, 30000);
         PutInt32(b, at.piece(5) + kPieceY, -30000);
     },
     PuzzleFileFault::TooLarge},
    {"style 3", [](QByteArray& b, const Layout&) { PutInt32(b, kStyle, 3); }, PuzzleFileFault::BadStyle},
    {"style 0", [](QByteArray& b, const Layout&) { PutInt32(b, kStyle, 0); }, PuzzleFileFault::BadStyle},
    {"frame far off the board", [](QByteArray& b, const Layout&) { PutInt32(b, kFrameX, kMaxFileCoordinate + 1); },
     PuzzleFileFault::OutOfRange},
    {"negative width", [](QByteArray& b, const Layout&) { PutInt32(b, kWidth, -1); }, PuzzleFileFault::OutOfRange},
    {"path one byte past the end",
     [](QByteArray& b, const Layout&) { PutInt32(b, kPathLength, static_cast<std::int32_t>(b.size() - kPath + 1)); },
     PuzzleFileFault::PathPastEnd},
    {"claims far more pieces than it holds", [](QByteArray& b, const Layout&) { PutInt32(b, kRows, 100); },
     PuzzleFileFault::TooFewPieces},
    {"repeated tray id", [](QByteArray& b, const Layout& at) { PutInt32(b, at.tray(1), Int32At(b, at.tray(0))); },
     PuzzleFileFault::BadTrayId},
    {"tray id 0", [](QByteArray& b, const Layout& at) { PutInt32(b, at.tray(0), 0); }, PuzzleFileFault::BadTrayId},
    {"tray id above the last", [](QByteArray& b, const Layout&) { PutInt32(b, kLastTrayId, 1); },
     PuzzleFileFault::BadTrayId},
    {"negative tray width", [](QByteArray& b, const Layout& at) { PutInt32(b, at.tray(0) + 12, -1); },
     PuzzleFileFault::OutOfRange},
    {"placement far off the screen",
     [](QByteArray& b, const Layout& at) {
         // The eighth number of the placement, which begins at offset 24. The smallest 32-bit
         // value has no positive counterpart, so a range check that took its absolute value in 32
         // bits would overflow.
         PutInt32(b, at.tray(1) + 24 + 4 * 7, std::numeric_limits<std::int32_t>::min());
     },
     PuzzleFileFault::OutOfRange},
    {"repeated group id", [](QByteArray& b, const Layout& at) { PutInt32(b, at.group(1), Int32At(b, at.group(0))); },
     PuzzleFileFault::BadGroupId},
    {"group id above the last", [](QByteArray& b, const Layout&) { PutInt32(b, kLastGroupId, 2); },
     PuzzleFileFault::BadGroupId},
    {"group in a closed tray", [](QByteArray& b, const Layout& at) { PutInt32(b, at.group(1) + 20, 2); },
     PuzzleFileFault::GroupTrayMissing},
    {"set flag 2", [](QByteArray& b, const Layout& at) { b[at.piece(3) + kSet] = 2; }, PuzzleFileFault::BadFlag},
    {"level past the last", [](QByteArray& b, const Layout& at) { PutInt32(b, at.piece(4) + kLevel, 12); },
     PuzzleFileFault::BadLevel},
    {"negative level", [](QByteArray& b, const Layout& at) { PutInt32(b, at.piece(4) + kLevel, -1); },
     PuzzleFileFault::BadLevel},
    {"two pieces on one level",
     [](QByteArray& b, const Layout& at) { PutInt32(b, at.piece(9) + kLevel, Int32At(b, at.piece(2) + kLevel)); },
     PuzzleFileFault::DuplicateLevel},
    {"edge kind 3", [](QByteArray& b, const Layout& at) { PutInt32(b, at.piece(5) + kTopEdge, 3); },
     PuzzleFileFault::BadEdgeKind},
    {"edge kind Unset", [](QByteArray& b, const Layout& at) { PutInt32(b, at.piece(5) + kLeftEdge, -1); },
     PuzzleFileFault::BadEdgeKind},
    {"tab on the border", [](QByteArray& b, const Layout& at) { PutInt32(b, at.piece(0) + kTopEdge, 1); },
     PuzzleFileFault::BorderNotFlat},
    {"flat inner edge", [](QByteArray& b, const Layout& at) { PutInt32(b, at.piece(5) + kRightEdge, 0); },
     PuzzleFileFault::SeamMismatch},
    {"side seam like against like",
     [](QByteArray& b, const Layout& at) { CopyEdge(b, at.piece(5) + kRightEdge, at.piece(6) + kLeftEdge); },
     PuzzleFileFault::SeamMismatch},
    {"top seam like against like",
     [](QByteArray& b, const Layout& at) { CopyEdge(b, at.piece(1) + kBottomEdge, at.piece(5) + kTopEdge); },
     PuzzleFileFault::SeamMismatch},
    {"negative knob", [](QByteArray& b, const Layout& at) { PutInt32(b, at.piece(0) + kKnob, -1); },
     PuzzleFileFault::BadKnobSize},
    {"knobs of two sizes", [](QByteArray& b, const Layout& at) { PutInt32(b, at.piece(7) + kKnob, 6); },
     PuzzleFileFault::BadKnobSize},
    {"knobs above a quarter of the row",
     [](QByteArray& b, const Layout& at) {
         // Rows are 40 pixels high, so a quarter is 10 and 11 is just too much. All twelve pieces
         // are changed alike; otherwise the rule that knobs have one size would be broken instead.
         for (int i = 0; i < 12; ++i) PutInt32(b, at.piece(i) + kKnob, 11);
     },
     PuzzleFileFault::BadKnobSize},
    {"piece in a closed tray", [](QByteArray& b, const Layout& at) { PutInt32(b, at.piece(5) + kTrayId, 2); },
     PuzzleFileFault::TrayMissing},
    {"piece in a tray never made", [](QByteArray& b, const Layout& at) { PutInt32(b, at.piece(5) + kTrayId, 99); },
     PuzzleFileFault::TrayMissing},
    {"grouped in a dissolved group", [](QByteArray& b, const Layout& at) { PutInt32(b, at.piece(0) + kGroupId, 2); },
     PuzzleFileFault::GroupMissing},
    {"grouped in group 0", [](QByteArray& b, const Layout& at) { PutInt32(b, at.piece(1) + kGroupId, 0); },
     PuzzleFileFault::GroupMissing},
    {"loose piece naming a group", [](QByteArray& b, const Layout& at) { PutInt32(b, at.piece(5) + kGroupId, 1); },
     PuzzleFileFault::StrayGroupId},
    {"member in a tray, its group on the board",
     [](QByteArray& b, const Layout& at) { PutInt32(b, at.piece(0) + kTrayId, 1); },
     PuzzleFileFault::GroupTrayDiffers},
    {"group in a tray, its members on the board",
     [](QByteArray& b, const Layout& at) { PutInt32(b, at.group(0) + 20, 3); }, PuzzleFileFault::GroupTrayDiffers},
    {"set and grouped", [](QByteArray& b, const Layout& at) { b[at.piece(0) + kSet] = 1; },
     PuzzleFileFault::SetPieceLoose},
    {"set in a tray", [](QByteArray& b, const Layout& at) { b[at.piece(5) + kSet] = 1; },
     PuzzleFileFault::SetPieceLoose},
    {"set piece a pixel from home",
     [](QByteArray& b, const Layout& at) { PutInt32(b, at.piece(11) + kPieceX, Int32At(b, at.piece(11)) + 1); },
     PuzzleFileFault::SetPieceAwayFromHome},
    {"set piece ungrouped but not at home",
     [](QByteArray& b, const Layout& at) {
         // Moves a piece on y, where the case before moved one on x, so the home rule is tried on
         // both axes.
         PutInt32(b, at.piece(8) + kPieceY, Int32At(b, at.piece(8) + kPieceY) - 1);
     },
     PuzzleFileFault::SetPieceAwayFromHome},
    {"piece far off the board",
     [](QByteArray& b, const Layout& at) { PutInt32(b, at.piece(6) + kPieceX, kMaxFileCoordinate + 1); },
     PuzzleFileFault::OutOfRange},
    {"grouped flag on a set piece",
     [](QByteArray& b, const Layout& at) { b[at.piece(9) + kGrouped] = 1; }, PuzzleFileFault::GroupMissing},
};

TEST(PuzzleFile, DamagedFilesAreRefusedWhole)
{
    const SavedGame g;
    const Layout layout(g.bytes);
    // The unpatched file must be readable, or the refusals below would prove nothing about the
    // patches.
    ASSERT_EQ(ParsePuzzleFile(g.bytes).status, PuzzleFileStatus::Read);
    for (const Damage& d : kDamages) {
        QByteArray bytes = g.bytes;
        d.patch(bytes, layout);
        // Guards against a patch that writes the value already there, which would leave a valid
        // file.
        ASSERT_NE(bytes, g.bytes) << d.name;
        const ParsedPuzzleFile file = ParsePuzzleFile(bytes);
        EXPECT_EQ(file.status, PuzzleFileStatus::Damaged) << d.name;
        EXPECT_EQ(file.fault, d.fault) << d.name;
        // Unlike a file cut short, a damaged one hands out no records, not even those that came
        // before the fault.
        EXPECT_TRUE(file.trays.empty() && file.groups.empty() && file.pieces.empty()) << d.name;
    }
}

// The fixture's set pieces include tabs on the left and on top, so the home rule above meets
// the tab margin on both axes.
TEST(PuzzleFile, SavedGameSetsPiecesWithTabsOnBothAxes)
{
    // A test of the fixture, not of the parser. A tab on the left or top moves a piece's corner
    // outwards by twice the knob size, 10 pixels here, and the home moves with it. If no set piece
    // had such a tab on one axis, a parser that forgot the margin there could still pass.
    const SavedGame g;
    bool leftTab = false;
    bool topTab = false;
    for (int i : SavedGame::kSetPieces) {
        const Piece& piece = g.puzzle.piece(i);
        // One such piece among the seven is enough for each axis, so the results are gathered over
        // the whole loop and checked after it.
        leftTab |= piece.leftEdge == EdgeKind::Tab;
        topTab |= piece.topEdge == EdgeKind::Tab;
    }
    EXPECT_TRUE(leftTab);
    EXPECT_TRUE(topTab);
}

}  // namespace
