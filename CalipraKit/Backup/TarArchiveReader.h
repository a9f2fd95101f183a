#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

struct archive;

namespace calipra {

// Reads a tar stream (POSIX pax, ustar or GNU, as `tar` writes them) through libarchive from a
// source handing out its bytes block by block, entry after entry.
class TarArchiveReader {
public:
    // The next block of the stream, none at its end. What it throws passes through the reader.
    using Source = std::function<std::optional<QByteArray>()>;

    struct Entry {
        enum class Type { file, folder, other };
        QString path;
        Type type = Type::other;
        qint64 size = 0;
    };

    // Throws BackupError::notAnArchive when libarchive cannot be set up.
    explicit TarArchiveReader(Source source);
    TarArchiveReader(const TarArchiveReader&) = delete;
    TarArchiveReader& operator=(const TarArchiveReader&) = delete;
    ~TarArchiveReader();

    // The next entry, none after the last one; then the rest of the source is read to its end, so
    // that the source sees all of it. Throws BackupError::notAnArchive when the stream is no tar.
    [[nodiscard]] std::optional<Entry> nextEntry();
    // The next piece of the current entry's bytes, none after its last.
    // Throws BackupError::notAnArchive when the stream ends inside the entry.
    [[nodiscard]] std::optional<QByteArrayView> nextPiece();

private:
    static long readBlock(archive* handle, void* client, const void** buffer);
    // Passes on what the source threw during the last libarchive call, else refuses the stream.
    [[noreturn]] void fail();
    void rethrowSourceFailure();

    struct ArchiveDeleter {
        void operator()(archive* handle) const;
    };

    Source m_source;
    std::optional<QByteArray> m_block;
    std::exception_ptr m_sourceFailure;
    bool m_sourceEnded = false;
    long long m_offset = 0;
    std::unique_ptr<archive, ArchiveDeleter> m_archive;
};

} // namespace calipra
