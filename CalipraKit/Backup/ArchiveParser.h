#pragma once

#include "CalipraKit/Backup/Utf8Validator.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace calipra {

// Reads a backup archive, one JSON object whose members are all strings, from bytes that arrive in
// pieces of any size. It holds one key and no value, so the size of the archive does not matter.
// Anything else (another JSON type, a nested value, malformed UTF-8 or JSON) is rejected.
class ArchiveParser {
public:
    // Receives each member as it is read: its key, its value's text in pieces (escapes resolved,
    // UTF-8), then its end. A rejection can come after a member has begun and before it ends.
    class Handler {
    public:
        virtual ~Handler() = default;
        virtual void beginMember(const QString& key) = 0;
        virtual void valuePiece(QByteArrayView piece) = 0;
        virtual void endMember() = 0;
    };

    // File names are far shorter; a longer key means the text is not an archive.
    static constexpr qsizetype maximumKeyLength = 64 * 1024;

    explicit ArchiveParser(Handler& handler);

    // Throws BackupError::notAnArchive at the first byte that cannot belong to an archive.
    void feed(QByteArrayView bytes);
    // Throws BackupError::notAnArchive unless the object is complete.
    void finish() const;

private:
    enum class Place {
        beforeObject,
        beforeFirstKey,
        beforeKey,
        inKey,
        afterKey,
        beforeValue,
        inValue,
        afterValue,
        afterObject
    };
    enum class Escape { none, started, unicode };

    void readStructure(char character);
    qsizetype readString(QByteArrayView bytes, qsizetype at);
    void readEscape(char character);
    void takeCodeUnit(char16_t unit);
    void takePiece(QByteArrayView piece);
    void endString();

    Handler& m_handler;
    Place m_place = Place::beforeObject;
    Escape m_escape = Escape::none;
    int m_unicodeDigits = 0;
    char16_t m_unicodeUnit = 0;
    // The first half of a surrogate pair written as two \u escapes, waiting for its second half.
    char16_t m_highSurrogate = 0;
    Utf8Validator m_utf8;
    QByteArray m_keyBytes;
    QString m_key;
};

} // namespace calipra
