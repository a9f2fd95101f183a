#pragma once

#include <QString>
#include <QStringList>

namespace calipra {

// The database files of a data folder, moved into a private folder beside them while a restore
// puts other files in their place, so that a failed restore can put them back. Unless discarded,
// they are put back when the object goes, as a transaction rolls back.
class PreviousDatabase {
public:
    // Moves each database file that exists into a new hidden folder inside the data folder. Throws
    // BackupError::cannotSetAsideDatabase, with every file back in place, when one cannot be moved.
    [[nodiscard]] static PreviousDatabase setAside(const QString& dataFolder);

    PreviousDatabase(PreviousDatabase&& other) noexcept;
    PreviousDatabase& operator=(PreviousDatabase&&) = delete;
    PreviousDatabase(const PreviousDatabase&) = delete;
    PreviousDatabase& operator=(const PreviousDatabase&) = delete;
    ~PreviousDatabase();

    // Removes whatever database files the data folder holds now and moves the set-aside ones back.
    // A file that cannot be moved back stays in the hidden folder rather than being lost.
    void putBack() noexcept;
    // Deletes the set-aside files: the restore succeeded.
    void discard() noexcept;

private:
    PreviousDatabase(QString dataFolder, QString asideFolder);

    QString m_dataFolder;
    QString m_asideFolder;
    QStringList m_movedNames;
    bool m_settled = false;
};

} // namespace calipra
