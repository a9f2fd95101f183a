/*
 * Pushes members through libarchive into the sink device as one tar stream. Each member is a
 * header stating its size, followed by that many bytes: addBytes has them in memory, addFile reads
 * them in portions and hashes them on the way. finish comes last, because that is where a failure
 * to close the stream is reported; the destructor cannot throw. The sink is held by reference and
 * must outlive the writer.
 */
#include "CalipraKit/Backup/TarArchiveWriter.h"

#include "CalipraKit/Backup/BackupError.h"
#include "CalipraKit/Crypto/Sha256.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>

namespace calipra {
namespace {

// What is read from a file and handed to libarchive at a time.
constexpr qsizetype readLength = 1024 * 1024;

// QIODevice::write gives -1 on an error, which libarchive takes as a failed write; after a short
// count it offers the remaining bytes again.
la_ssize_t writeToSink(archive*, void* client, const void* buffer, size_t length)
{
    auto* sink = static_cast<QIODevice*>(client);
    return la_ssize_t(sink->write(static_cast<const char*>(buffer), qint64(length)));
}

struct EntryDeleter {
    void operator()(archive_entry* entry) const { archive_entry_free(entry); }
};

} // namespace

void TarArchiveWriter::ArchiveDeleter::operator()(archive* handle) const
{
    archive_write_free(handle);
}

TarArchiveWriter::TarArchiveWriter(QIODevice& sink)
    : m_sink(sink)
    , m_archive(archive_write_new())
    , m_buffer(readLength, Qt::Uninitialized)
{
    // The restricted pax format adds extended headers just where the plain tar header cannot hold
    // a value, such as a very long name.
    if (!m_archive || archive_write_set_format_pax_restricted(m_archive.get()) != ARCHIVE_OK
        || archive_write_add_filter_none(m_archive.get()) != ARCHIVE_OK
        || archive_write_open2(m_archive.get(), &m_sink, nullptr, writeToSink, nullptr, nullptr) != ARCHIVE_OK)
        failToWrite();
}

TarArchiveWriter::~TarArchiveWriter() = default;

void TarArchiveWriter::writeHeader(const QString& name, qint64 size, const QDateTime& modified)
{
    const std::unique_ptr<archive_entry, EntryDeleter> entry(archive_entry_new());
    if (!entry)
        failToWrite();
    archive_entry_set_pathname_utf8(entry.get(), name.toUtf8().constData());
    archive_entry_set_filetype(entry.get(), AE_IFREG);
    archive_entry_set_perm(entry.get(), 0600);
    // The size goes out ahead of the data, so it must be known by now and cannot be corrected
    // later.
    archive_entry_set_size(entry.get(), size);
    archive_entry_set_mtime(entry.get(), modified.toSecsSinceEpoch(), 0);
    if (archive_write_header(m_archive.get(), entry.get()) != ARCHIVE_OK)
        failToWrite();
}

void TarArchiveWriter::writeData(QByteArrayView bytes)
{
    // libarchive takes no more bytes than the header announced, so a surplus shows up as a short
    // count and is refused here.
    if (archive_write_data(m_archive.get(), bytes.data(), size_t(bytes.size())) != la_ssize_t(bytes.size()))
        failToWrite();
}

void TarArchiveWriter::addBytes(const QString& name, QByteArrayView bytes, const QDateTime& modified)
{
    writeHeader(name, bytes.size(), modified);
    writeData(bytes);
}

QByteArray TarArchiveWriter::addFile(const QString& name, QFile& file, qint64 size, const QDateTime& modified)
{
    writeHeader(name, size, modified);
    Sha256 digest;
    // With full reads, a file of 2.5 MiB takes three rounds: 1 MiB, 1 MiB and 0.5 MiB. Capping
    // each read at what is left keeps out bytes appended to the file after its size was taken.
    for (qint64 left = size; left > 0;) {
        const qint64 read = file.read(m_buffer.data(), std::min<qint64>(left, m_buffer.size()));
        // Zero means the file ended before the announced size; the header is already written, so
        // the member cannot be completed.
        if (read <= 0)
            throw BackupError(BackupError::cannotReadLibraryFile,
                              file.fileName() + QStringLiteral(": ")
                                  + (read < 0 ? file.errorString() : QStringLiteral("it became shorter")));
        const QByteArrayView piece(m_buffer.constData(), read);
        // The same piece is hashed and written, so the digest describes the archived bytes even if
        // the file changes meanwhile.
        digest.add(piece);
        writeData(piece);
        left -= read;
    }
    return digest.hexDigest();
}

void TarArchiveWriter::finish()
{
    if (archive_write_close(m_archive.get()) != ARCHIVE_OK)
        failToWrite();
}

void TarArchiveWriter::failToWrite()
{
    const QString reason = m_sink.errorString();
    throw BackupError(BackupError::cannotWrite, reason.isEmpty() && m_archive
                                                    ? QString::fromUtf8(archive_error_string(m_archive.get()))
                                                    : reason);
}

} // namespace calipra
