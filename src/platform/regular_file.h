#pragma once

class QFile;
class QString;

// Opens `path` for reading into `file` only when it is a regular file. A pipe, a device or a
// folder is refused without waiting: opening a pipe that nobody writes to would block for ever,
// and a device may never end. The check and the open are one step, so nothing can be swapped
// in between. Paths into the program's own resources (":/...") open as usual.
[[nodiscard]] bool OpenRegularFile(QFile& file, const QString& path);
