#include "model/puzzle_file.h"

#include "model/puzzle.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

constexpr char kMagic[] = "v001.0";  // with its terminating zero, the 7 bytes of the magic
constexpr qsizetype kMagicCompared = 6;  // the seventh byte is not looked at

// The eleven fields of a window placement in file order.
constexpr std::array<std::int32_t WindowPlacement::*, 11> kPlacementFields{
    &WindowPlacement::length,       &WindowPlacement::flags,        &WindowPlacement::showCmd,
    &WindowPlacement::minPositionX, &WindowPlacement::minPositionY, &WindowPlacement::maxPositionX,
    &WindowPlacement::maxPositionY, &WindowPlacement::normalLeft,   &WindowPlacement::normalTop,
    &WindowPlacement::normalRight,  &WindowPlacement::normalBottom,
};
// After length, flags and show command, the fields are positions.
constexpr std::size_t kFirstPlacementPosition = 3;

// Appends little-endian values; the file has no alignment, so nothing is padded implicitly.
class ByteWriter {
public:
    explicit ByteWriter(qsizetype expectedSize) { bytes_.reserve(expectedSize); }

    void Int32(std::int32_t value)
    {
        const auto u = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) bytes_.append(static_cast<char>((u >> shift) & 0xFFu));
    }
    void Int32(EdgeKind kind) { Int32(static_cast<std::int32_t>(kind)); }
    void Int32(PieceStyle style) { Int32(static_cast<std::int32_t>(style)); }
    void Byte(bool value) { bytes_.append(value ? '\1' : '\0'); }
    void Zeros(qsizetype count) { bytes_.append(count, '\0'); }
    void Raw(const std::string& text) { bytes_.append(text.data(), static_cast<qsizetype>(text.size())); }

    [[nodiscard]] QByteArray Take() { return std::move(bytes_); }

private:
    QByteArray bytes_;
};

// Takes little-endian values from the front of a buffer. Callers ask StartRecord() for a whole
// record before taking any of it; a record that is not all there ends the reading, as the end
// of the file does, so every later section comes out empty.
class ByteReader {
public:
    explicit ByteReader(QByteArrayView bytes) : bytes_(bytes) {}

    [[nodiscard]] qsizetype remaining() const { return bytes_.size() - position_; }
    // Whether a whole record of `count` bytes is there; when it is not, the reading ends.
    [[nodiscard]] bool StartRecord(qsizetype count)
    {
        if (remaining() >= count) return true;
        position_ = bytes_.size();
        return false;
    }

    std::int32_t Int32()
    {
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= std::uint32_t{Byte()} << (8 * i);
        return static_cast<std::int32_t>(u);
    }
    std::uint8_t Byte() { return static_cast<std::uint8_t>(bytes_[position_++]); }
    void Skip(qsizetype count) { position_ += count; }
    [[nodiscard]] QByteArrayView Take(qsizetype count)
    {
        const QByteArrayView taken = bytes_.sliced(position_, count);
        position_ += count;
        return taken;
    }

private:
    QByteArrayView bytes_;
    qsizetype position_ = 0;
};

// ---- writing ----

void WriteHeader(ByteWriter& out, const PuzzleFileHeader& h)
{
    for (std::int32_t value : {h.frameX, h.frameY, h.width, h.height, h.groupCount, h.trayCount, h.lastTrayId,
                               h.lastGroupId, h.columns, h.rows})
        out.Int32(value);
    out.Int32(h.style);
    out.Int32(h.pathLength);
    out.Zeros(1);  // reserved
    out.Byte(h.drawOutline);
    out.Zeros(2);  // padding
}

void WriteTray(ByteWriter& out, const TrayFileRecord& t)
{
    for (std::int32_t value : {t.id, t.left, t.top, t.visibleWidth, t.visibleHeight}) out.Int32(value);
    out.Zeros(4);  // reserved
    for (auto field : kPlacementFields) out.Int32(t.placement.*field);
}

void WriteGroup(ByteWriter& out, const GroupFileRecord& g)
{
    for (std::int32_t value : {g.id, g.x, g.y, g.width, g.height, g.trayId}) out.Int32(value);
}

void WritePiece(ByteWriter& out, const PieceFileRecord& p)
{
    for (std::int32_t value : {p.x, p.y, p.level, p.knobSize}) out.Int32(value);
    for (EdgeKind edge : {p.topEdge, p.bottomEdge, p.rightEdge, p.leftEdge}) out.Int32(edge);
    out.Int32(p.groupId);
    out.Int32(p.trayId);
    out.Byte(p.set);
    out.Byte(p.visible);
    out.Byte(p.grouped);
    out.Zeros(1);  // padding
}

// ---- reading ----

bool ReadMagic(ByteReader& in)
{
    if (!in.StartRecord(kPuzzleFileMagicSize)) return false;
    return in.Take(kPuzzleFileMagicSize).first(kMagicCompared) == QByteArrayView(kMagic, kMagicCompared);
}

bool ReadHeader(ByteReader& in, PuzzleFileHeader& h)
{
    if (!in.StartRecord(kPuzzleFileHeaderSize)) return false;
    for (std::int32_t* field : {&h.frameX, &h.frameY, &h.width, &h.height, &h.groupCount, &h.trayCount,
                                &h.lastTrayId, &h.lastGroupId, &h.columns, &h.rows})
        *field = in.Int32();
    h.style = static_cast<PieceStyle>(in.Int32());
    h.pathLength = in.Int32();
    in.Skip(1);  // reserved
    h.drawOutline = in.Byte() != 0;  // not used by reading, so any value will do
    in.Skip(2);  // padding
    return true;
}

TrayFileRecord ReadTray(ByteReader& in)
{
    TrayFileRecord t;
    for (std::int32_t* field : {&t.id, &t.left, &t.top, &t.visibleWidth, &t.visibleHeight}) *field = in.Int32();
    in.Skip(4);  // reserved
    for (auto field : kPlacementFields) t.placement.*field = in.Int32();
    return t;
}

GroupFileRecord ReadGroup(ByteReader& in)
{
    GroupFileRecord g;
    for (std::int32_t* field : {&g.id, &g.x, &g.y, &g.width, &g.height, &g.trayId}) *field = in.Int32();
    return g;
}

// A flag byte holds 0 or 1; anything else marks the record as damaged.
bool ReadFlag(ByteReader& in, bool& flag)
{
    const std::uint8_t byte = in.Byte();
    flag = byte == 1;
    return byte <= 1;
}

bool ReadPiece(ByteReader& in, PieceFileRecord& p)
{
    for (std::int32_t* field : {&p.x, &p.y, &p.level, &p.knobSize}) *field = in.Int32();
    for (EdgeKind* edge : {&p.topEdge, &p.bottomEdge, &p.rightEdge, &p.leftEdge})
        *edge = static_cast<EdgeKind>(in.Int32());
    p.groupId = in.Int32();
    p.trayId = in.Int32();
    bool flagsValid = ReadFlag(in, p.set);
    flagsValid &= ReadFlag(in, p.visible);
    flagsValid &= ReadFlag(in, p.grouped);
    in.Skip(1);  // padding
    return flagsValid;
}

// Reads up to `count` records of `size` bytes; a section that stops early is noted.
template <typename Record, typename ReadOne>
void ReadSection(ByteReader& in, std::int32_t count, qsizetype size, PuzzleFileSection section,
                 std::vector<Record>& records, ParsedPuzzleFile& file, ReadOne readOne)
{
    // Never more room than the bytes could fill, whatever the count claims.
    records.reserve(static_cast<std::size_t>(std::min<qsizetype>(count, in.remaining() / size)));
    for (std::int32_t i = 0; i < count; ++i) {
        if (!in.StartRecord(size)) {
            if (file.stoppedEarly == PuzzleFileSection::None) file.stoppedEarly = section;
            return;
        }
        records.push_back(readOne(in));
    }
}

// The tagged blocks after the pieces, as far as each is whole. A length that runs past the end
// of the file ends the reading; a block of another tag, or a time block of the wrong size or
// a negative time, is passed over.
void ReadBlocks(ByteReader& in, ParsedPuzzleFile& file)
{
    while (in.StartRecord(kFileBlockHeadSize)) {
        const QByteArrayView tag = in.Take(4);
        const std::int32_t length = in.Int32();
        if (length < 0 || !in.StartRecord(length)) return;
        const QByteArrayView body = in.Take(length);
        if (tag != QByteArrayView(kTimePlayedTag, 4) || length != 4) continue;
        ByteReader time(body);
        if (const std::int32_t seconds = time.Int32(); seconds >= 0) file.secondsPlayed = seconds;
    }
}

// ---- checking ----

bool InCoordinateRange(std::int64_t value) { return std::abs(value) <= kMaxFileCoordinate; }
bool InSizeRange(std::int64_t value) { return value >= 0 && value <= kMaxFileCoordinate; }

std::int64_t PieceCount(const PuzzleFileHeader& h) { return std::int64_t{h.columns} * h.rows; }

PuzzleFileFault CheckHeader(const PuzzleFileHeader& h)
{
    if (h.groupCount < 0 || h.trayCount < 0 || h.lastTrayId < 0 || h.lastGroupId < 0 || h.pathLength < 0)
        return PuzzleFileFault::NegativeField;
    if (h.columns < 1 || h.rows < 1 || h.columns > kMaxFileGridSide || h.rows > kMaxFileGridSide)
        return PuzzleFileFault::BadGrid;
    if (h.style != PieceStyle::Rectangles && h.style != PieceStyle::Jigsaw) return PuzzleFileFault::BadStyle;
    if (!InCoordinateRange(h.frameX) || !InCoordinateRange(h.frameY) || !InSizeRange(h.width) ||
        !InSizeRange(h.height))
        return PuzzleFileFault::OutOfRange;
    if (h.width > kMaxFilePuzzleSide || h.height > kMaxFilePuzzleSide || h.trayCount > kMaxFileTrays)
        return PuzzleFileFault::TooLarge;
    return PuzzleFileFault::None;
}

// Ids are positive, unique and never above the last id handed out, which the reader restores
// from the header: a lower last id would hand out an id that is already taken.
template <typename Record>
bool IdsAreSound(const std::vector<Record>& records, std::int32_t lastId)
{
    std::unordered_set<std::int32_t> seen;
    return std::all_of(records.begin(), records.end(), [&](const Record& r) {
        return r.id > 0 && r.id <= lastId && seen.insert(r.id).second;
    });
}

PuzzleFileFault CheckTrays(const PuzzleFileHeader& h, const std::vector<TrayFileRecord>& trays)
{
    if (!IdsAreSound(trays, h.lastTrayId)) return PuzzleFileFault::BadTrayId;
    for (const TrayFileRecord& t : trays) {
        bool inRange = InCoordinateRange(t.left) && InCoordinateRange(t.top) && InSizeRange(t.visibleWidth) &&
                       InSizeRange(t.visibleHeight);
        for (std::size_t f = kFirstPlacementPosition; f < kPlacementFields.size(); ++f)
            inRange &= InCoordinateRange(t.placement.*kPlacementFields[f]);
        if (!inRange) return PuzzleFileFault::OutOfRange;
    }
    return PuzzleFileFault::None;
}

// An empty group is let through: nothing refers to it, and play never draws or moves it.
PuzzleFileFault CheckGroups(const PuzzleFileHeader& h, const std::vector<GroupFileRecord>& groups,
                            const std::unordered_set<std::int32_t>& trayIds)
{
    if (!IdsAreSound(groups, h.lastGroupId)) return PuzzleFileFault::BadGroupId;
    for (const GroupFileRecord& g : groups) {
        if (g.trayId != 0 && !trayIds.contains(g.trayId)) return PuzzleFileFault::GroupTrayMissing;
    }
    return PuzzleFileFault::None;
}

// The levels read are distinct slots of the z-order. After a piece section that stopped early
// the unread pieces take the free levels; that is the caller's to do.
PuzzleFileFault CheckLevels(const PuzzleFileHeader& h, const std::vector<PieceFileRecord>& pieces)
{
    const std::int64_t count = PieceCount(h);
    std::vector<bool> taken(static_cast<std::size_t>(count), false);
    for (const PieceFileRecord& p : pieces) {
        if (p.level < 0 || p.level >= count) return PuzzleFileFault::BadLevel;
        if (taken[static_cast<std::size_t>(p.level)]) return PuzzleFileFault::DuplicateLevel;
        taken[static_cast<std::size_t>(p.level)] = true;
    }
    return PuzzleFileFault::None;
}

bool IsKnownEdge(EdgeKind e) { return e == EdgeKind::Flat || e == EdgeKind::Tab || e == EdgeKind::Socket; }

// Jigsaw edges: the border is Flat, every inner edge Tab or Socket, and wherever both sides of
// a seam were read they add up to Tab + Socket. Rectangles' edges are not read at all.
PuzzleFileFault CheckEdges(const PuzzleFileHeader& h, const std::vector<PieceFileRecord>& pieces)
{
    for (const PieceFileRecord& p : pieces) {
        if (!IsKnownEdge(p.topEdge) || !IsKnownEdge(p.bottomEdge) || !IsKnownEdge(p.rightEdge) ||
            !IsKnownEdge(p.leftEdge))
            return PuzzleFileFault::BadEdgeKind;
    }
    const auto columns = static_cast<std::size_t>(h.columns);
    const auto rows = static_cast<std::size_t>(h.rows);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const PieceFileRecord& p = pieces[i];
        const std::size_t row = i / columns;
        const std::size_t column = i % columns;
        // For each side: the edge, and whether that side lies on the puzzle's border.
        const std::array<std::pair<EdgeKind, bool>, 4> sides{{{p.topEdge, row == 0},
                                                               {p.bottomEdge, row == rows - 1},
                                                               {p.leftEdge, column == 0},
                                                               {p.rightEdge, column == columns - 1}}};
        for (const auto& [edge, onBorder] : sides) {
            if (onBorder && edge != EdgeKind::Flat) return PuzzleFileFault::BorderNotFlat;
            if (!onBorder && edge == EdgeKind::Flat) return PuzzleFileFault::SeamMismatch;
        }
    }
    auto meets = [](EdgeKind a, EdgeKind b) { return static_cast<int>(a) + static_cast<int>(b) == 3; };
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::size_t column = i % columns;
        if (column + 1 < columns && i + 1 < pieces.size() && !meets(pieces[i].rightEdge, pieces[i + 1].leftEdge))
            return PuzzleFileFault::SeamMismatch;
        if (i + columns < pieces.size() && !meets(pieces[i].bottomEdge, pieces[i + columns].topEdge))
            return PuzzleFileFault::SeamMismatch;
    }
    return PuzzleFileFault::None;
}

// The program cuts every knob an eighth of the row height; one knob size for all pieces, up to
// a quarter of the row height, is accepted. A larger knob would build outlines far beyond the
// cell, and mixed sizes would leave tabs that do not fill their sockets.
PuzzleFileFault CheckKnobs(const PuzzleFileHeader& h, const std::vector<PieceFileRecord>& pieces)
{
    if (pieces.empty()) return PuzzleFileFault::None;
    const std::int32_t knob = pieces.front().knobSize;
    if (knob < 0 || knob > h.height / h.rows / 4) return PuzzleFileFault::BadKnobSize;
    for (const PieceFileRecord& p : pieces) {
        if (p.knobSize != knob) return PuzzleFileFault::BadKnobSize;
    }
    return PuzzleFileFault::None;
}

// Where every piece lies: trays and groups that exist, members in their group's window, set
// pieces on the board and in no group. A piece that is not grouped names no group (play reads
// groupId even then), so a stray id is refused rather than carried into play.
PuzzleFileFault CheckPlaces(const std::vector<PieceFileRecord>& pieces,
                            const std::unordered_set<std::int32_t>& trayIds,
                            const std::unordered_map<std::int32_t, std::int32_t>& groupTrays)
{
    for (const PieceFileRecord& p : pieces) {
        if (!InCoordinateRange(p.x) || !InCoordinateRange(p.y)) return PuzzleFileFault::OutOfRange;
        if (p.trayId != 0 && !trayIds.contains(p.trayId)) return PuzzleFileFault::TrayMissing;
        if (p.grouped) {
            const auto group = groupTrays.find(p.groupId);
            if (group == groupTrays.end()) return PuzzleFileFault::GroupMissing;
            if (group->second != p.trayId) return PuzzleFileFault::GroupTrayDiffers;
        } else if (p.groupId != 0) {
            return PuzzleFileFault::StrayGroupId;
        }
        if (p.set && (p.grouped || p.trayId != 0)) return PuzzleFileFault::SetPieceLoose;
    }
    return PuzzleFileFault::None;
}

// Where cell `index` of `count` starts along a side of `size` pixels, as Generate cuts it: the
// remainder of the division goes to the first cells, one pixel each.
std::int64_t CellStart(std::int64_t index, std::int64_t size, std::int64_t count)
{
    const std::int64_t base = size / count;
    return index * base + std::min(index, size - base * count);
}

// A set piece never moves again, so it must be exactly at its home: the cell's place in the
// frame, less the margin of a tab on its left or top.
PuzzleFileFault CheckSetPieces(const PuzzleFileHeader& h, const std::vector<PieceFileRecord>& pieces)
{
    const bool jigsaw = h.style == PieceStyle::Jigsaw;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const PieceFileRecord& p = pieces[i];
        if (!p.set) continue;
        const auto column = static_cast<std::int64_t>(i % static_cast<std::size_t>(h.columns));
        const auto row = static_cast<std::int64_t>(i / static_cast<std::size_t>(h.columns));
        const std::int64_t tabMargin = TabDepth(std::int64_t{p.knobSize});
        const std::int64_t homeX = h.frameX + CellStart(column, h.width, h.columns) -
                                   (jigsaw && p.leftEdge == EdgeKind::Tab ? tabMargin : 0);
        const std::int64_t homeY =
            h.frameY + CellStart(row, h.height, h.rows) - (jigsaw && p.topEdge == EdgeKind::Tab ? tabMargin : 0);
        if (p.x != homeX || p.y != homeY) return PuzzleFileFault::SetPieceAwayFromHome;
    }
    return PuzzleFileFault::None;
}

// What each tray will hold: its client area and the boxes of its pieces, which it grows to
// take in. A piece's box is at most a cell with a tab each side.
PuzzleFileFault CheckTrayAreas(const ParsedPuzzleFile& file)
{
    const PuzzleFileHeader& h = file.header;
    const std::int64_t tab = h.style == PieceStyle::Jigsaw ? TabDepth(std::int64_t{h.height / h.rows / 4}) : 0;
    const std::int64_t pieceWidth = h.width / h.columns + 1 + 2 * tab;
    const std::int64_t pieceHeight = h.height / h.rows + 1 + 2 * tab;
    struct Extent {
        std::int64_t left = 0, top = 0, right = 0, bottom = 0;
    };
    std::unordered_map<std::int32_t, Extent> extents;
    for (const TrayFileRecord& t : file.trays) extents[t.id] = {0, 0, t.visibleWidth, t.visibleHeight};
    for (const PieceFileRecord& p : file.pieces) {
        if (p.trayId == 0) continue;
        Extent& e = extents[p.trayId];
        e = {std::min<std::int64_t>(e.left, p.x), std::min<std::int64_t>(e.top, p.y),
             std::max(e.right, p.x + pieceWidth), std::max(e.bottom, p.y + pieceHeight)};
    }
    for (const auto& [id, e] : extents) {
        if ((e.right - e.left) * (e.bottom - e.top) > kMaxFileTrayArea) return PuzzleFileFault::TooLarge;
    }
    return PuzzleFileFault::None;
}

PuzzleFileFault CheckRecords(const ParsedPuzzleFile& file)
{
    const PuzzleFileHeader& h = file.header;
    if (auto fault = CheckTrays(h, file.trays); fault != PuzzleFileFault::None) return fault;
    std::unordered_set<std::int32_t> trayIds;
    for (const TrayFileRecord& t : file.trays) trayIds.insert(t.id);
    if (auto fault = CheckGroups(h, file.groups, trayIds); fault != PuzzleFileFault::None) return fault;
    std::unordered_map<std::int32_t, std::int32_t> groupTrays;
    for (const GroupFileRecord& g : file.groups) groupTrays.emplace(g.id, g.trayId);

    if (auto fault = CheckLevels(h, file.pieces); fault != PuzzleFileFault::None) return fault;
    if (h.style == PieceStyle::Jigsaw) {
        if (auto fault = CheckEdges(h, file.pieces); fault != PuzzleFileFault::None) return fault;
        if (auto fault = CheckKnobs(h, file.pieces); fault != PuzzleFileFault::None) return fault;
    }
    if (auto fault = CheckPlaces(file.pieces, trayIds, groupTrays); fault != PuzzleFileFault::None) return fault;
    if (auto fault = CheckTrayAreas(file); fault != PuzzleFileFault::None) return fault;
    return CheckSetPieces(h, file.pieces);
}

// Reads the path, the trays, the groups and the pieces that follow a sound header.
PuzzleFileFault ReadBody(ByteReader& in, ParsedPuzzleFile& file)
{
    const PuzzleFileHeader& h = file.header;
    if (h.pathLength > in.remaining()) {
        file.stoppedEarly = PuzzleFileSection::Path;
        return PuzzleFileFault::PathPastEnd;
    }
    const QByteArrayView path = in.Take(h.pathLength);
    file.picturePath.assign(path.data(), static_cast<std::size_t>(path.size()));

    // Records that stop early end the reading of their section; the next section is then tried
    // and finds the end of the file.
    ReadSection(in, h.trayCount, kTrayFileRecordSize, PuzzleFileSection::Trays, file.trays, file, ReadTray);
    ReadSection(in, h.groupCount, kGroupFileRecordSize, PuzzleFileSection::Groups, file.groups, file, ReadGroup);

    // A file that claims far more pieces than it holds would have the caller allocate what the
    // file cannot justify; one cut short inside the second half of its pieces is still read.
    const std::int64_t count = PieceCount(h);
    if (2 * std::min<std::int64_t>(count, in.remaining() / kPieceFileRecordSize) < count) {
        if (file.stoppedEarly == PuzzleFileSection::None) file.stoppedEarly = PuzzleFileSection::Pieces;
        return PuzzleFileFault::TooFewPieces;
    }
    bool flagsValid = true;
    ReadSection(in, static_cast<std::int32_t>(count), kPieceFileRecordSize, PuzzleFileSection::Pieces, file.pieces,
                file, [&flagsValid](ByteReader& r) {
                    PieceFileRecord p;
                    flagsValid &= ReadPiece(r, p);
                    return p;
                });
    if (file.stoppedEarly == PuzzleFileSection::None) ReadBlocks(in, file);
    return flagsValid ? PuzzleFileFault::None : PuzzleFileFault::BadFlag;
}

}  // namespace

bool operator==(const TrayFileRecord& a, const TrayFileRecord& b)
{
    return a.id == b.id && a.left == b.left && a.top == b.top && a.visibleWidth == b.visibleWidth &&
           a.visibleHeight == b.visibleHeight &&
           std::all_of(kPlacementFields.begin(), kPlacementFields.end(),
                       [&](auto field) { return a.placement.*field == b.placement.*field; });
}

PuzzleFileContents PuzzleFileContentsOf(const Puzzle& puzzle)
{
    PuzzleFileContents c;
    c.header = {
        .frameX = puzzle.originX,
        .frameY = puzzle.originY,
        .width = puzzle.width,
        .height = puzzle.height,
        .groupCount = puzzle.groupCount(),
        .trayCount = puzzle.trayCount(),
        .lastTrayId = puzzle.lastTrayId,
        .lastGroupId = puzzle.lastGroupId,
        .columns = puzzle.columns,
        .rows = puzzle.rows,
        .style = puzzle.style,
        .pathLength = static_cast<std::int32_t>(puzzle.picturePath.size()),
        .drawOutline = puzzle.drawOutline,
    };
    c.picturePath = puzzle.picturePath;
    for (const Tray& t : puzzle.trays)
        c.trays.push_back({t.id, t.left, t.top, t.visibleWidth, t.visibleHeight, t.placement});
    // Files name a holder by its id: 0 is the board.
    auto holderId = [](const Holder* h) { return h != nullptr ? h->id : 0; };
    for (const PieceGroup& g : puzzle.groups)
        c.groups.push_back({g.id, g.x, g.y, g.width, g.height, holderId(g.holder)});
    c.pieces.reserve(puzzle.pieces.size());
    for (const Piece& p : puzzle.pieces) {
        c.pieces.push_back({p.x, p.y, p.level, p.knobSize, p.topEdge, p.bottomEdge, p.rightEdge, p.leftEdge, p.groupId,
                            holderId(p.holder), p.set, p.visible, p.grouped});
    }
    return c;
}

QByteArray EncodePuzzleFile(const PuzzleFileContents& c)
{
    const auto size = static_cast<qsizetype>(PuzzleFileSize(0, 0, static_cast<std::int64_t>(c.picturePath.size()),
                                                            static_cast<std::int64_t>(c.trays.size()),
                                                            static_cast<std::int64_t>(c.groups.size())) +
                                             std::int64_t{kPieceFileRecordSize} * std::ssize(c.pieces));
    ByteWriter out(size);
    out.Raw(std::string(kMagic, kPuzzleFileMagicSize));
    WriteHeader(out, c.header);
    out.Raw(c.picturePath);
    for (const TrayFileRecord& t : c.trays) WriteTray(out, t);
    for (const GroupFileRecord& g : c.groups) WriteGroup(out, g);
    for (const PieceFileRecord& p : c.pieces) WritePiece(out, p);
    if (c.secondsPlayed > 0) {
        out.Raw(std::string(kTimePlayedTag, 4));
        out.Int32(4);
        out.Int32(c.secondsPlayed);
    }
    return out.Take();
}

QByteArray SerializePuzzle(const Puzzle& puzzle) { return EncodePuzzleFile(PuzzleFileContentsOf(puzzle)); }

ParsedPuzzleFile ParsePuzzleFile(QByteArrayView bytes)
{
    ParsedPuzzleFile file;
    ByteReader in(bytes);
    if (!ReadMagic(in)) return file;
    file.status = PuzzleFileStatus::Read;
    // Only the first header counts: a file written by this program ends after its pieces.
    if (!ReadHeader(in, file.header)) {
        file.stoppedEarly = PuzzleFileSection::Header;
        file.fault = PuzzleFileFault::HeaderPastEnd;
    } else {
        file.fault = CheckHeader(file.header);
    }
    if (file.fault == PuzzleFileFault::None) file.fault = ReadBody(in, file);
    if (file.fault == PuzzleFileFault::None) file.fault = CheckRecords(file);
    if (file.fault != PuzzleFileFault::None) {
        file.status = PuzzleFileStatus::Damaged;
        file.picturePath.clear();
        file.trays.clear();
        file.groups.clear();
        file.pieces.clear();
        file.secondsPlayed = 0;
    }
    return file;
}

std::int64_t PuzzleFileSize(std::int64_t columns, std::int64_t rows, std::int64_t pathLength, std::int64_t trays,
                            std::int64_t groups)
{
    return kPuzzleFileMagicSize + kPuzzleFileHeaderSize + pathLength + kTrayFileRecordSize * trays +
           kGroupFileRecordSize * groups + kPieceFileRecordSize * columns * rows;
}
