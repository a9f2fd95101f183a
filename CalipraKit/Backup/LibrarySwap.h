#pragma once

#include "CalipraKit/Backup/RestoreWorkspace.h"

#include <QList>
#include <QString>

namespace calipra {

// Puts a restore's staged files in place of the live ones by renames: each live file a staged one
// replaces, and every companion file of the live database, moves to the workspace's previous side
// first. Renames move links themselves and never follow them.
class LibrarySwap {
public:
    explicit LibrarySwap(RestoreWorkspace workspace);

    // Moves whatever is still staged. Safe to run again after an interruption at any point, as
    // long as the library is not opened in between. Throws BackupError::cannotReplaceLibrary at the
    // first rename that fails; what moved so far is recorded for undo().
    void rollForward();
    // Reverses the renames this object made, newest first. False when one of them failed.
    [[nodiscard]] bool undo() noexcept;

private:
    struct Rename {
        QString from;
        QString to;
    };

    void moveAsideAndIn(const QString& staged, const QString& live, const QString& previous);
    void rename(const QString& from, const QString& to);

    RestoreWorkspace m_workspace;
    QList<Rename> m_done;
};

} // namespace calipra
