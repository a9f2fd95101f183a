#pragma once

#include <QtGlobal>

#include <functional>

namespace calipra {

// How far a backup or a restore has come, in bytes of all it will read; called on its own thread,
// as often as a file or a piece of the backup is done. Empty when nobody is watching.
using BackupProgress = std::function<void(qint64 done, qint64 total)>;

} // namespace calipra
