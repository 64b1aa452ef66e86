#pragma once

#include "model/piece.h"
#include "model/tray.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <string>
#include <vector>

class Puzzle;

// The puzzle file (".fpp") as bytes and records, apart from windows and files: a made puzzle
// is turned into the exact bytes of the file, and a file's bytes are read back into records
// that the caller applies. Everything is little-endian with no alignment:
//
//   0   magic "v001.0" and a zero byte                   7 bytes
//   7   header (PuzzleFileHeader)                        52 bytes
//   59  picture path, UTF-8, no terminator               L bytes
//       trays (TrayFileRecord), in tray-list order       68 bytes each
//       groups (GroupFileRecord), in group-list order    24 bytes each
//       pieces (PieceFileRecord), in piece-index order   44 bytes each
//       optional blocks, each: a 4-byte tag, its length   8 bytes
//       (int32) and that many bytes; "TIME" holds the     + length
//       seconds played (int32, 4 bytes)
//
// Readers that stop after the pieces never see the blocks; a block this reader does not know,
// or one that is damaged, is passed over and costs nothing but itself.
// A parse that answers Read has been checked throughout (see ParsePuzzleFile), so applying it
// can index the pieces and the z-order by what it holds and look up every tray and group it
// names. A file that ends before its picture path is over holds no puzzle: it is Damaged.

// What a file may ask of the program is no more than the program itself makes, so no file,
// however small, can demand more memory or time than a puzzle a player made:
// - coordinates and sizes within ± this many pixels, the reach of a window on a screen;
inline constexpr std::int32_t kMaxFileCoordinate = 1 << 15;
// - a puzzle no larger, in pixels and in pieces across and down, than the dialogs allow;
inline constexpr std::int32_t kMaxFilePuzzleSide = 9999;
inline constexpr std::int32_t kMaxFileGridSide = 999;
// - no more trays than a player could use beside a board;
inline constexpr std::int32_t kMaxFileTrays = 256;
// - a tray holding what it shows and its pieces within eight boards of 2560 x 1600.
inline constexpr std::int64_t kMaxFileTrayArea = std::int64_t{8} * 2560 * 1600;

inline constexpr int kPuzzleFileMagicSize = 7;
inline constexpr int kPuzzleFileHeaderSize = 52;
inline constexpr int kTrayFileRecordSize = 68;
inline constexpr int kGroupFileRecordSize = 24;
inline constexpr int kPieceFileRecordSize = 44;
inline constexpr int kFileBlockHeadSize = 8;
inline constexpr char kTimePlayedTag[] = "TIME";  // four bytes in the file, no terminator

struct PuzzleFileHeader {
    std::int32_t frameX = 0;
    std::int32_t frameY = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t groupCount = 0;
    std::int32_t trayCount = 0;
    std::int32_t lastTrayId = 0;
    std::int32_t lastGroupId = 0;
    std::int32_t columns = 0;
    std::int32_t rows = 0;
    PieceStyle style = PieceStyle::Rectangles;
    std::int32_t pathLength = 0;
    bool drawOutline = false;  // as it was when saved; reading does not use it

    friend bool operator==(const PuzzleFileHeader&, const PuzzleFileHeader&) = default;
};

// `left` and `top` are what the tray recorded (Tray::left, top); the placement is stored
// field by field.
struct TrayFileRecord {
    std::int32_t id = 0;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t visibleWidth = 0;
    std::int32_t visibleHeight = 0;
    WindowPlacement placement;

    friend bool operator==(const TrayFileRecord& a, const TrayFileRecord& b);
};

// The box is written for reference only: a group's bounds are rebuilt from its members.
struct GroupFileRecord {
    std::int32_t id = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t trayId = 0;

    friend bool operator==(const GroupFileRecord&, const GroupFileRecord&) = default;
};

// Edges and knobSize are as stored: 0 for rectangles, where reading ignores them.
struct PieceFileRecord {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t level = 0;
    std::int32_t knobSize = 0;
    EdgeKind topEdge = EdgeKind::Flat;
    EdgeKind bottomEdge = EdgeKind::Flat;
    EdgeKind rightEdge = EdgeKind::Flat;
    EdgeKind leftEdge = EdgeKind::Flat;
    std::int32_t groupId = 0;
    std::int32_t trayId = 0;
    bool set = false;
    bool visible = true;
    bool grouped = false;

    friend bool operator==(const PieceFileRecord&, const PieceFileRecord&) = default;
};

// Everything a puzzle file holds, record by record.
struct PuzzleFileContents {
    PuzzleFileHeader header;
    std::string picturePath;  // UTF-8 bytes, as stored
    std::vector<TrayFileRecord> trays;
    std::vector<GroupFileRecord> groups;
    std::vector<PieceFileRecord> pieces;
    // From the optional "TIME" block: 0 when the file has none (and then none is written).
    std::int32_t secondsPlayed = 0;
};

enum class PuzzleFileStatus {
    Read,          // the records may be applied: the file holds a whole header and path
    WrongVersion,  // fewer than 7 bytes, or the first six are not "v001.0"; the seventh is not looked at
    Damaged,       // inconsistent or impossible content; nothing may be applied
};

// The section in which the bytes ran out before the header's count or length was reached.
// Once one stops, every later section is empty.
enum class PuzzleFileSection { None, Header, Path, Trays, Groups, Pieces };

// Why a file was found damaged: the first rule broken, in the order ParsePuzzleFile checks.
enum class PuzzleFileFault {
    None,
    HeaderPastEnd,         // the bytes end inside the header
    NegativeField,         // a count, the path length or a last id below 0
    BadGrid,               // columns or rows below 1, or above kMaxFileGridSide
    BadStyle,              // a piece style other than 1 or 2
    OutOfRange,            // a coordinate or size beyond kMaxFileCoordinate, or a negative size
    TooLarge,              // a puzzle above kMaxFilePuzzleSide, more than kMaxFileTrays trays, or a tray past kMaxFileTrayArea
    PathPastEnd,           // the path runs past the end of the file
    TooFewPieces,          // fewer than half of columns × rows piece records
    BadTrayId,             // a tray id not positive, repeated, or above lastTrayId
    BadGroupId,            // a group id not positive, repeated, or above lastGroupId
    GroupTrayMissing,      // a group lies in a tray that has no record
    BadFlag,               // a piece's set, visible or grouped byte other than 0 or 1
    BadLevel,              // a level outside 0 .. columns × rows − 1
    DuplicateLevel,        // two pieces on one level
    BadEdgeKind,           // jigsaw: an edge other than Flat, Tab or Socket
    BorderNotFlat,         // jigsaw: an edge on the puzzle's border is not Flat
    SeamMismatch,          // jigsaw: an inner edge is Flat, or two read neighbours do not meet Tab against Socket
    BadKnobSize,           // jigsaw: knob sizes differ, or one is negative or above a quarter of the row height
    TrayMissing,           // a piece lies in a tray that has no record
    GroupMissing,          // a grouped piece names a group that has no record
    StrayGroupId,          // a piece that is not grouped names a group
    GroupTrayDiffers,      // a grouped piece lies in another window than its group
    SetPieceLoose,         // a set piece is grouped or lies in a tray
    SetPieceAwayFromHome,  // a set piece is not at its home on the board
};

// What ParsePuzzleFile found. With Read, the records are those the file holds, each whole;
// a section that stopped early keeps the whole records before the cut. With WrongVersion or
// Damaged the record lists are empty.
struct ParsedPuzzleFile : PuzzleFileContents {
    PuzzleFileStatus status = PuzzleFileStatus::WrongVersion;
    PuzzleFileFault fault = PuzzleFileFault::None;
    PuzzleFileSection stoppedEarly = PuzzleFileSection::None;
};

// The records of a made puzzle: trays and groups in list order, pieces in index order.
[[nodiscard]] PuzzleFileContents PuzzleFileContentsOf(const Puzzle& puzzle);

// The bytes of a file holding these records. The header is written as given (its counts and
// path length are not recomputed); reserved and padding bytes are zero. The time block follows
// the pieces only when some time was played, so a file read and saved unplayed keeps its bytes.
[[nodiscard]] QByteArray EncodePuzzleFile(const PuzzleFileContents& contents);

// The exact bytes of the puzzle file of a made puzzle.
[[nodiscard]] QByteArray SerializePuzzle(const Puzzle& puzzle);

// Reads a file's bytes into records and checks that they describe a puzzle that can be laid
// out. A file whose bytes end inside the header or the path is Damaged: there is nothing to
// lay out. A file whose bytes end inside the trays, groups or pieces is Read only when at least
// half of its pieces are there; the caller then tells the player that the file could not be
// read whole. The blocks after the pieces are read only after a whole piece section.
[[nodiscard]] ParsedPuzzleFile ParsePuzzleFile(QByteArrayView bytes);

// The size in bytes of the file of a puzzle: 59 + L + 68 T + 24 G + 44 columns × rows.
[[nodiscard]] std::int64_t PuzzleFileSize(std::int64_t columns, std::int64_t rows, std::int64_t pathLength,
                                          std::int64_t trays, std::int64_t groups);
