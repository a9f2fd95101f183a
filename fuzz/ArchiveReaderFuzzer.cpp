// The backup archive's reader on decrypted text: the streaming JSON parser, the Base64 decoder of
// each value and the placing of each key. The same text read whole and in small pieces must give
// the same members and the same verdict, since a backup arrives in pieces of any size.
#include "CalipraKit/Backup/ArchiveKeys.h"
#include "CalipraKit/Backup/ArchiveParser.h"
#include "CalipraKit/Backup/BackupError.h"
#include "CalipraKit/Backup/Base64Decoder.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace calipra;

namespace {

// What a reading came to: each member's key and decoded bytes (or that it is refused), and
// whether the text was an archive.
class Members final : public ArchiveParser::Handler {
public:
    void beginMember(const QString& key) override
    {
        m_seen.append(key);
        m_decoder = {};
        m_failed = false;
        try {
            (void)ArchiveKeys::placeOf(key);
        } catch (const BackupError&) {
            m_seen.append(QStringLiteral("<refused key>"));
        }
    }
    void valuePiece(QByteArrayView piece) override
    {
        m_decoded.clear();
        if (m_failed || !m_decoder.feed(piece, m_decoded))
            m_failed = true;
        else
            m_value.append(m_decoded);
    }
    void endMember() override
    {
        m_seen.append(m_failed || !m_decoder.finish() ? QStringLiteral("<not Base64>")
                                                      : QString::fromLatin1(m_value.toHex()));
        m_value.clear();
    }

    QStringList m_seen;

private:
    Base64Decoder m_decoder;
    QByteArray m_decoded;
    QByteArray m_value;
    bool m_failed = false;
};

// The members read from the text fed in pieces of at most `pieceSize` bytes, with the verdict last.
QStringList read(QByteArrayView text, qsizetype pieceSize)
{
    Members members;
    ArchiveParser parser(members);
    try {
        for (qsizetype at = 0; at < text.size(); at += pieceSize)
            parser.feed(text.sliced(at, std::min(pieceSize, text.size() - at)));
        parser.finish();
        members.m_seen.append(QStringLiteral("<archive>"));
    } catch (const BackupError& error) {
        members.m_seen.append(QStringLiteral("<rejected %1>").arg(int(error.kind())));
    }
    return members.m_seen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList whole = read(text, std::max<qsizetype>(text.size(), 1));
    // The piece size comes from the input, so that the fuzzer explores the boundaries too.
    const qsizetype pieceSize = size == 0 ? 1 : data[0] % 7 + 1;
    if (read(text, pieceSize) != whole)
        std::abort();
    return 0;
}
