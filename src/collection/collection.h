#pragma once

#include "model/piece.h"
#include "model/puzzle_settings.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// One picture of a collection and the settings its puzzle is made with. The path is kept as
// the user chose it; the file holds it as UTF-8 bytes.
struct CollectionEntry {
    QString picturePath;
    int width = 0;
    int height = 0;
    bool adjustToImage = true;  // the puzzle takes the picture's own size; width and height are then unused
    int columns = 10;
    int rows = 10;
    PieceStyle style = PieceStyle::Jigsaw;  // the file does not hold it: every entry read is Jigsaw

    friend bool operator==(const CollectionEntry&, const CollectionEntry&) = default;
};

// What became of reading a collection file; the numbers are those the commands know.
enum class CollectionLoadResult : std::int32_t {
    Loaded = 0,
    WrongVersion = 1,  // fewer than 7 bytes, or the first six are not "v001.0"; the seventh is not looked at
    CannotBeRead = 2,  // the file cannot be opened, is too large, ends inside an entry or its path, or
                       // holds an entry the dialogs could not have made
};

// The collection file (".fpc"), little-endian with no alignment, no count and no trailer:
//
//   0   magic "v001.0" and a zero byte                         7 bytes
//   7   per entry in list order: a record (width at 8, height    52 bytes
//       at 12, columns at 32, rows at 36, path length L at 44,
//       adjustToImage at 48, every other byte zero)
//       then the path, UTF-8, no terminator                    L bytes
//
// The entries run to the end of the file.
inline constexpr int kCollectionMagicSize = 7;
inline constexpr int kCollectionRecordSize = 52;

// No real collection comes near this; a larger file is refused before it is read.
inline constexpr qint64 kLargestCollectionFile = qint64{64} << 20;

struct ParsedCollection {
    CollectionLoadResult result = CollectionLoadResult::WrongVersion;
    std::vector<CollectionEntry> entries;  // in file order; empty unless Loaded
};

// Reads a collection file's bytes. The file is taken whole or not at all: a record cut short,
// a path length below 0 or past the end of the bytes refuses it (CannotBeRead, no entries),
// since a file that stops early was not written whole. What a complete record holds is kept
// as it is: an empty path, a negative size or an absurd count of pieces gives an entry all
// the same. Make already turns such numbers away (no pieces for a grid below 1 x 1, its
// low-resources message for what it cannot allocate), the picture of an empty path simply
// fails to load, and Update Image corrects an entry. The adjust byte reads true when
// non-zero; the reserved bytes are ignored; style is Jigsaw; a path that is not valid UTF-8
// reads with replacement characters. Memory used stays in proportion to the size of `bytes`.
[[nodiscard]] ParsedCollection ParseCollection(QByteArrayView bytes);

// The exact bytes of the file of these entries; nothing when a path's UTF-8 form does not
// fit a 32-bit length.
[[nodiscard]] std::optional<QByteArray> EncodeCollection(std::span<const CollectionEntry> entries);

// The open collection: an ordered list of entries, the current one, and the file it was
// loaded from or is to be saved to. It owns its entries. Whenever the list is not empty
// exactly one entry is current; when it is empty none is.
//
// A failed Load leaves the collection empty and without a file name, so that the next save
// asks for a name instead of overwriting the file that could not be read.
class Collection {
public:
    [[nodiscard]] int count() const { return static_cast<int>(entries_.size()); }
    [[nodiscard]] std::span<const CollectionEntry> entries() const { return entries_; }

    // The entry shown and edited, or null when the collection is empty. The pointer is good
    // until the list next changes.
    [[nodiscard]] CollectionEntry* current();
    [[nodiscard]] const CollectionEntry* current() const;
    // Position of the current entry in the list, -1 when there is none.
    [[nodiscard]] int currentIndex() const { return current_; }
    // Whether Previous and Next would move.
    [[nodiscard]] bool hasPrevious() const { return current_ > 0; }
    [[nodiscard]] bool hasNext() const { return current_ >= 0 && current_ + 1 < count(); }

    // Empty when there is none. The save commands set it to the chosen path before Save.
    [[nodiscard]] const QString& fileName() const { return fileName_; }
    void setFileName(const QString& name) { fileName_ = name; }

    // Removes every entry and forgets the file name.
    void Clear();

    // Appends an entry with the settings' width, height, adjustToImage, columns, rows and style,
    // and makes it current. The file keeps no style: read again, every entry is Jigsaw.
    void AddEntry(const QString& picturePath, const PuzzleSettings& settings);

    // Removes the current entry; the one after it becomes current, or the one before when it
    // was the last. Does nothing when the collection is empty.
    void RemoveCurrent();

    // Move the current entry one step; false, with nothing changed, at either end. There is
    // no wrap-around.
    bool Next();
    bool Previous();

    // Writes the collection to fileName() beside the old file and replaces it only once every
    // byte is out, so a failed save leaves what was there. False when there is no file name or
    // any step of the writing fails; the list, the current entry and the name are unchanged.
    [[nodiscard]] bool Save() const;

    // Replaces the collection by the file's entries, the first of them current, and takes
    // `path` as the file name. On failure the collection is empty and has no file name.
    [[nodiscard]] CollectionLoadResult Load(const QString& path);

private:
    std::vector<CollectionEntry> entries_;
    int current_ = -1;
    QString fileName_;
};
