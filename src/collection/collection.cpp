#include "collection/collection.h"

#include "model/puzzle_file.h"
#include "platform/regular_file.h"
#include "platform/replace_file.h"

#include <QFile>

#include <array>
#include <limits>
#include <utility>

namespace {

constexpr char kMagic[] = "v001.0";  // with its terminating zero, the 7 bytes of the magic
constexpr qsizetype kMagicCompared = 6;  // the seventh byte is not looked at

// Where the fields lie in an entry record; every other byte is reserved and written zero.
constexpr qsizetype kWidthOffset = 8;
constexpr qsizetype kHeightOffset = 12;
constexpr qsizetype kColumnsOffset = 32;
constexpr qsizetype kRowsOffset = 36;
constexpr qsizetype kPathLengthOffset = 44;
constexpr qsizetype kAdjustOffset = 48;

using Record = std::array<char, kCollectionRecordSize>;

void PutInt32(Record& record, qsizetype offset, std::int32_t value)
{
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) record[offset + i] = static_cast<char>((u >> (8 * i)) & 0xFFu);
}

// `bytes` holds at least offset + 4 bytes.
std::int32_t Int32At(QByteArrayView bytes, qsizetype offset)
{
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= std::uint32_t{static_cast<std::uint8_t>(bytes[offset + i])} << (8 * i);
    return static_cast<std::int32_t>(u);
}

bool HasMagic(QByteArrayView bytes)
{
    return bytes.size() >= kCollectionMagicSize &&
           bytes.first(kMagicCompared) == QByteArrayView(kMagic, kMagicCompared);
}

// Whether the entry is one the dialogs could have made: a grid of 1 to 999 pieces each way and,
// unless it takes the picture's own size, 1 to 9999 pixels each way with a pixel for each
// piece. Anything else would only be refused, or worse, at Make.
bool AsTheDialogsAllow(const CollectionEntry& entry)
{
    const bool grid = entry.columns >= 1 && entry.columns <= kMaxFileGridSide && entry.rows >= 1 &&
                      entry.rows <= kMaxFileGridSide;
    if (!grid || entry.adjustToImage) return grid;
    return entry.width >= entry.columns && entry.width <= kMaxFilePuzzleSide && entry.height >= entry.rows &&
           entry.height <= kMaxFilePuzzleSide;
}

// Takes one entry, record and path, from the front of `rest`; nothing, with `rest` as it was,
// when either is not all there.
std::optional<CollectionEntry> TakeEntry(QByteArrayView& rest)
{
    if (rest.size() < kCollectionRecordSize) return std::nullopt;
    const std::int32_t pathLength = Int32At(rest, kPathLengthOffset);
    if (pathLength < 0 || pathLength > rest.size() - kCollectionRecordSize) return std::nullopt;

    CollectionEntry entry;
    entry.width = Int32At(rest, kWidthOffset);
    entry.height = Int32At(rest, kHeightOffset);
    entry.columns = Int32At(rest, kColumnsOffset);
    entry.rows = Int32At(rest, kRowsOffset);
    entry.adjustToImage = rest[kAdjustOffset] != 0;
    if (!AsTheDialogsAllow(entry)) return std::nullopt;
    entry.picturePath = QString::fromUtf8(rest.sliced(kCollectionRecordSize, pathLength));
    rest = rest.sliced(kCollectionRecordSize + pathLength);
    return entry;
}

ParsedCollection ReadCollectionFile(const QString& path)
{
    QFile file;
    // A pipe or device has no size to bound the reading by, and a pipe may never open.
    if (!OpenRegularFile(file, path)) return {CollectionLoadResult::CannotBeRead, {}};
    // Something that is not a collection at all is turned away before it is read whole.
    if (!HasMagic(file.peek(kCollectionMagicSize))) return {CollectionLoadResult::WrongVersion, {}};
    if (file.size() > kLargestCollectionFile) return {CollectionLoadResult::CannotBeRead, {}};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return {CollectionLoadResult::CannotBeRead, {}};
    return ParseCollection(bytes);
}

}  // namespace

ParsedCollection ParseCollection(QByteArrayView bytes)
{
    ParsedCollection parsed;
    if (!HasMagic(bytes)) return parsed;
    QByteArrayView rest = bytes.sliced(kCollectionMagicSize);
    while (!rest.isEmpty()) {
        std::optional<CollectionEntry> entry = TakeEntry(rest);
        if (!entry) return {CollectionLoadResult::CannotBeRead, {}};
        parsed.entries.push_back(std::move(*entry));
    }
    parsed.result = CollectionLoadResult::Loaded;
    return parsed;
}

std::optional<QByteArray> EncodeCollection(std::span<const CollectionEntry> entries)
{
    QByteArray bytes(kMagic, kCollectionMagicSize);
    for (const CollectionEntry& entry : entries) {
        const QByteArray path = entry.picturePath.toUtf8();
        if (path.size() > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
        Record record{};
        PutInt32(record, kWidthOffset, entry.width);
        PutInt32(record, kHeightOffset, entry.height);
        PutInt32(record, kColumnsOffset, entry.columns);
        PutInt32(record, kRowsOffset, entry.rows);
        PutInt32(record, kPathLengthOffset, static_cast<std::int32_t>(path.size()));
        record[kAdjustOffset] = entry.adjustToImage ? 1 : 0;
        bytes.append(record.data(), kCollectionRecordSize);
        bytes.append(path);
    }
    return bytes;
}

CollectionEntry* Collection::current()
{
    return current_ < 0 ? nullptr : &entries_[static_cast<std::size_t>(current_)];
}

const CollectionEntry* Collection::current() const
{
    return current_ < 0 ? nullptr : &entries_[static_cast<std::size_t>(current_)];
}

void Collection::Clear()
{
    entries_.clear();
    current_ = -1;
    fileName_.clear();
}

void Collection::AddEntry(const QString& picturePath, const PuzzleSettings& settings)
{
    CollectionEntry entry;
    entry.picturePath = picturePath;
    entry.width = settings.width;
    entry.height = settings.height;
    entry.adjustToImage = settings.adjustToImage;
    entry.columns = settings.columns;
    entry.rows = settings.rows;
    entry.style = settings.style;
    entries_.push_back(std::move(entry));
    current_ = count() - 1;
}

void Collection::RemoveCurrent()
{
    if (current_ < 0) return;
    entries_.erase(entries_.begin() + current_);
    // The successor has slid into the removed slot; past the end, the predecessor (or none).
    if (current_ == count()) --current_;
}

bool Collection::Next()
{
    if (!hasNext()) return false;
    ++current_;
    return true;
}

bool Collection::Previous()
{
    if (!hasPrevious()) return false;
    --current_;
    return true;
}

bool Collection::Save() const
{
    if (fileName_.isEmpty()) return false;
    const std::optional<QByteArray> bytes = EncodeCollection(entries_);
    if (!bytes) return false;
    return ReplaceFile(fileName_, *bytes);
}

CollectionLoadResult Collection::Load(const QString& path)
{
    Clear();
    ParsedCollection parsed = ReadCollectionFile(path);
    if (parsed.result != CollectionLoadResult::Loaded) return parsed.result;
    entries_ = std::move(parsed.entries);
    current_ = entries_.empty() ? -1 : 0;
    fileName_ = path;
    return parsed.result;
}
