#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QFile>
#include <QIODevice>
#include <QString>

#include <memory>

struct archive;

namespace calipra {

// Writes a POSIX (pax) tar stream into an open device through libarchive: regular files, each
// readable by its owner only, their bytes streamed so that memory use does not grow with them.
class TarArchiveWriter {
public:
    // Throws BackupError::cannotWrite when libarchive cannot be set up.
    explicit TarArchiveWriter(QIODevice& sink);
    TarArchiveWriter(const TarArchiveWriter&) = delete;
    TarArchiveWriter& operator=(const TarArchiveWriter&) = delete;
    ~TarArchiveWriter();

    // Throws BackupError::cannotWrite with the sink's reason.
    void addBytes(const QString& name, QByteArrayView bytes, const QDateTime& modified);
    // Streams `size` bytes of the open file and returns their SHA-256 (hex). Throws
    // BackupError::cannotReadLibraryFile naming the file when it cannot be read or ends early,
    // cannotWrite with the sink's reason.
    [[nodiscard]] QByteArray addFile(const QString& name, QFile& file, qint64 size, const QDateTime& modified);
    // Ends the stream. Throws BackupError::cannotWrite.
    void finish();

private:
    void writeHeader(const QString& name, qint64 size, const QDateTime& modified);
    void writeData(QByteArrayView bytes);
    [[noreturn]] void failToWrite();

    struct ArchiveDeleter {
        void operator()(archive* handle) const;
    };

    QIODevice& m_sink;
    std::unique_ptr<archive, ArchiveDeleter> m_archive;
    QByteArray m_buffer;
};

} // namespace calipra
