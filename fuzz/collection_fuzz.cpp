// Feeds arbitrary bytes to the collection file reader. Beyond not crashing, a file that reads
// must come back the same after being written out and read again: the reader and the writer
// agree on the layout, and nothing a file holds survives only by accident.

#include "collection/collection.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const ParsedCollection parsed = ParseCollection(bytes);
    if (parsed.result != CollectionLoadResult::Loaded) {
        if (!parsed.entries.empty()) __builtin_trap();
        return 0;
    }
    // Every entry takes at least a whole record.
    if (parsed.entries.size() > (size - kCollectionMagicSize) / kCollectionRecordSize) __builtin_trap();

    const std::optional<QByteArray> written = EncodeCollection(parsed.entries);
    if (!written) __builtin_trap();
    const ParsedCollection again = ParseCollection(*written);
    if (again.result != CollectionLoadResult::Loaded || again.entries != parsed.entries) __builtin_trap();
    if (EncodeCollection(again.entries) != written) __builtin_trap();
    return 0;
}
