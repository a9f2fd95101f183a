#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace calipra {

// Writes a backup archive, one compact JSON object of Base64 strings, member by member, reading
// each member's content in slices: memory use does not depend on the size of the files.
class ArchiveWriter {
public:
    explicit ArchiveWriter(QIODevice& output);

    // Appends the member `key` with the Base64 text of everything `content` yields until it ends.
    // Throws BackupError: cannotWrite when the output fails, cannotReadLibraryFile when the content
    // fails part way (the member cannot be taken back then).
    void addMember(const QString& key, QIODevice& content);
    // Appends the member `key` whose value is the text itself. Throws BackupError::cannotWrite.
    void addText(const QString& key, const QString& text);
    // Closes the object (an archive without members is "{}"). Throws BackupError::cannotWrite.
    void finish();

private:
    void writeKey(const QString& key);
    void write(QByteArrayView bytes);

    QIODevice& m_output;
    bool m_hasMembers = false;
    QByteArray m_slice;
    QByteArray m_text;
};

} // namespace calipra
