#pragma once

class QByteArray;
class QString;

// Writes `bytes` to `path` whole or not at all: into a new file beside it, which then takes
// the name's place. A link at `path` is itself replaced, never written through, so a save
// cannot reach beyond the folder it names. When anything fails, what was there stays and no
// half-written file is left. A file replaced keeps its permissions.
[[nodiscard]] bool ReplaceFile(const QString& path, const QByteArray& bytes);
