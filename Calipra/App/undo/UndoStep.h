#pragma once

#include "CalipraKit/Records/Patient.h"
#include "CalipraKit/Records/Series.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace calipra {

// A photo file that an undoable change wrote, rewrote or removed.
struct FileChange {
    QString fileRef;
    // The file's SHA-256 before and after the change; empty where there was no file.
    QByteArray before;
    QByteArray after;
    // The version of the file that is not in the photo folder now: the one from before while the
    // change can be undone, the one from after once it is undone; empty when that version is no file.
    QString keptPath;
};

template <typename Record> struct RecordChange {
    Record before;
    Record after;
};

// One change the user can take back and make again: the records and files it touched, as they
// were before and after it.
struct UndoStep {
    // What the Edit menu calls it, "Turn Right".
    QString name;
    QList<RecordChange<Series>> series;
    QList<RecordChange<Patient>> patients;
    QList<FileChange> files;
    // The series the change was made in, shown by an undo or redo even when only files changed.
    std::optional<Series> place;
};

} // namespace calipra
