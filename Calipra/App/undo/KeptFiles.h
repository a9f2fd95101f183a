#pragma once

#include <QByteArray>
#include <QString>

namespace calipra {

// The private folder of the data folder where the photo files of undoable changes wait until
// the change can no longer be undone. The folder is created when the first file comes.
class KeptFiles {
public:
    explicit KeptFiles(QString folder);

    [[nodiscard]] const QString& folder() const { return m_folder; }
    // A copy of the file, readable by its owner only; its path. Throws FileSystemError.
    [[nodiscard]] QString copy(const QString& path);
    // Moves the file into the folder; its new path. Throws FileSystemError.
    [[nodiscard]] QString take(const QString& path);
    // Moves a kept file back to the path, where there is no file. Throws FileSystemError.
    static void putBack(const QString& kept, const QString& path);
    static void remove(const QString& kept);
    // Removes the folder with everything in it.
    void removeAll();

    // The file's SHA-256; empty when there is no file.
    [[nodiscard]] static QByteArray fingerprint(const QString& path);

private:
    [[nodiscard]] QString freshPath();

    QString m_folder;
};

} // namespace calipra
