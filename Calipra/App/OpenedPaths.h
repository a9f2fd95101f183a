#pragma once

#include <QString>
#include <QStringList>

namespace calipra {

class AppModel;

// What the window is asked to open, from its command line or by a second start on its library:
// a backup to restore, a folder tree to import, or photos to sort into the patient on show.
struct OpenedPaths {
    QString backup;
    QString folder;
    QStringList photos;

    // A ".clcrypt" file is a backup, a folder a tree to import, any other file a photo. Only one
    // kind is acted on, the first of these that is there: a restore replaces what the others would
    // change, and a folder import runs alone.
    [[nodiscard]] static OpenedPaths of(const QStringList& paths);

    // Restores the backup (asking first), or imports the folder as the Import Folder command does,
    // or auto-sorts the photos.
    void openIn(AppModel& model) const;

    bool operator==(const OpenedPaths&) const = default;
};

} // namespace calipra
