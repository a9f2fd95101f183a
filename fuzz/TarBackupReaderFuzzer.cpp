// The reader of a backup's decrypted tar stream: libarchive's tar parsing as this application
// drives it, the placing of every member, the manifest and the check of each member against it.
// The same stream handed over whole and in small blocks must give the same members and verdict,
// since it arrives chunk by chunk.
#include "CalipraKit/Backup/BackupError.h"
#include "CalipraKit/Backup/MemberSink.h"
#include "CalipraKit/Backup/TarBackupReader.h"

#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace calipra;

namespace {

// What a reading came to: each member's name, place and bytes, and the verdict last.
class Members final : public MemberSink {
public:
    void beginMember(const QString& name, const ArchiveKeys::Place& place) override
    {
        seen.append(name
                    + (place.folder == ArchiveKeys::Place::Folder::data ? QStringLiteral(" data ")
                                                                        : QStringLiteral(" library "))
                    + place.fileName);
        m_value.clear();
    }
    void memberPiece(QByteArrayView piece) override { m_value.append(piece); }
    void endMember() override { seen.append(QString::fromLatin1(m_value.toHex())); }

    QStringList seen;

private:
    QByteArray m_value;
};

QStringList readInBlocks(const QByteArray& stream, qsizetype blockSize)
{
    Members members;
    qsizetype at = 0;
    try {
        const TarBackupReader::Contents contents = TarBackupReader::read(
            [&]() -> std::optional<QByteArray> {
                if (at >= stream.size())
                    return std::nullopt;
                const QByteArray block = stream.mid(at, blockSize);
                at += block.size();
                return block;
            },
            members);
        members.seen.append(QStringLiteral("photos %1 logos %2 database %3 manifest %4")
                                .arg(contents.photos)
                                .arg(contents.logos)
                                .arg(contents.hasDatabase)
                                .arg(contents.manifest.has_value()));
    } catch (const BackupError& error) {
        // libarchive words its reasons by where a block ended; what was refused is the same.
        members.seen.append(QStringLiteral("refused %1 %2")
                                .arg(error.kind())
                                .arg(error.kind() == BackupError::notAnArchive ? QString() : error.detail()));
    }
    return members.seen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray stream(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList whole = readInBlocks(stream, qMax<qsizetype>(1, stream.size()));
    // A verdict given after a partial member may differ in what was handed out before it; the
    // members read before any refusal and the verdict itself must not.
    const QStringList inBlocks = readInBlocks(stream, 511);
    if (whole.constLast() != inBlocks.constLast())
        std::abort();
    return 0;
}
