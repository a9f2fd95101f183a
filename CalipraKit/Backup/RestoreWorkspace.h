#pragma once

#include "CalipraKit/Backup/LibraryFolders.h"

#include <QString>

#include <optional>

namespace calipra {

// The hidden folder in the data folder where a restore stages the backup's files and keeps the
// live files they replace, with the journal that says how far the restore got. The staged and the
// previous side each mirror the library: database files at the top, photos in "Library".
struct RestoreWorkspace {
    enum class Step {
        // Files are being staged; the live library is untouched, so an interruption discards them.
        staging,
        // Every file is staged and checked; an interruption is completed from the staged files.
        swapping,
    };

    LibraryFolders live;
    QString folder;
    LibraryFolders staged;
    LibraryFolders previous;
    QString journalPath;
    // Held while a backup or restore works, so that a start-up elsewhere leaves its files alone.
    QString lockPath;
    // A backup's copy of the database, made under the lock.
    QString snapshotPath;

    [[nodiscard]] static RestoreWorkspace of(const LibraryFolders& live);

    // The step the journal names; none without a journal (or with one that names no step).
    [[nodiscard]] std::optional<Step> journalStep() const;
    // Replaces the journal in one step. Throws BackupError::cannotWrite.
    void writeJournal(Step step) const;
    // Removes the database copy with any file SQLite kept beside it.
    void removeSnapshot() const;
    // Removes the journal first, so that a removal cut short reads as an abandoned staging.
    // False when something could not be removed.
    [[nodiscard]] bool remove() const;
};

} // namespace calipra
