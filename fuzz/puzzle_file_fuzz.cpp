// Feeds arbitrary bytes to the puzzle-file reader. Besides crashes and sanitizer reports it
// aborts when a file that was let through breaks a promise the reader makes to whoever lays
// the puzzle out, or when what was read does not encode and read back the same.

#include "model/puzzle_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

void Require(bool holds)
{
    if (!holds) std::abort();
}

// What the caller relies on to index the z-order and the pieces and to find every tray and
// group a piece names.
void CheckPromises(const ParsedPuzzleFile& file)
{
    const PuzzleFileHeader& h = file.header;
    Require(h.columns >= 1 && h.rows >= 1);
    const std::int64_t count = std::int64_t{h.columns} * h.rows;
    const auto read = static_cast<std::int64_t>(file.pieces.size());
    Require(read <= count && 2 * read >= count);
    Require(std::ssize(file.trays) <= h.trayCount && std::ssize(file.groups) <= h.groupCount);
    Require(file.picturePath.size() == static_cast<std::size_t>(h.pathLength));
    // Blocks are read only after a whole piece section, and a time is never negative.
    Require(file.secondsPlayed >= 0);
    Require(file.secondsPlayed == 0 || file.stoppedEarly == PuzzleFileSection::None);

    std::unordered_set<std::int32_t> trays;
    for (const TrayFileRecord& t : file.trays) Require(t.id > 0 && t.id <= h.lastTrayId && trays.insert(t.id).second);
    std::unordered_map<std::int32_t, std::int32_t> groups;
    for (const GroupFileRecord& g : file.groups) {
        Require(g.id > 0 && g.id <= h.lastGroupId && groups.emplace(g.id, g.trayId).second);
        Require(g.trayId == 0 || trays.contains(g.trayId));
    }
    std::vector<bool> levels(static_cast<std::size_t>(count), false);
    for (const PieceFileRecord& p : file.pieces) {
        Require(p.level >= 0 && p.level < count && !levels[static_cast<std::size_t>(p.level)]);
        levels[static_cast<std::size_t>(p.level)] = true;
        Require(p.trayId == 0 || trays.contains(p.trayId));
        if (p.grouped) {
            const auto group = groups.find(p.groupId);
            Require(group != groups.end() && group->second == p.trayId);
        } else {
            Require(p.groupId == 0);
        }
        Require(!p.set || (!p.grouped && p.trayId == 0));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ParsedPuzzleFile file = ParsePuzzleFile(QByteArrayView(data, static_cast<qsizetype>(size)));
    if (file.status != PuzzleFileStatus::Read) {
        Require(file.trays.empty() && file.groups.empty() && file.pieces.empty());
        return 0;
    }
    Require(file.stoppedEarly != PuzzleFileSection::Header && file.stoppedEarly != PuzzleFileSection::Path);
    CheckPromises(file);

    const ParsedPuzzleFile again = ParsePuzzleFile(EncodePuzzleFile(file));
    Require(again.status == PuzzleFileStatus::Read && again.stoppedEarly == file.stoppedEarly);
    Require(again.header == file.header && again.picturePath == file.picturePath);
    Require(again.trays == file.trays && again.groups == file.groups && again.pieces == file.pieces);
    Require(again.secondsPlayed == file.secondsPlayed);
    return 0;
}
