/*
 * Pulls a tar stream through libarchive, which calls back into readBlock whenever it wants more
 * bytes. A caller asks nextEntry for a header, then nextPiece for its bytes until there are none,
 * and goes on to the next header. What the source throws is held in m_sourceFailure while C code
 * is on the stack, and is rethrown in preference to libarchive's own error.
 */
#include "CalipraKit/Backup/TarArchiveReader.h"

#include "CalipraKit/Backup/BackupError.h"

#include <archive.h>
#include <archive_entry.h>

#include <sys/stat.h>

#include <type_traits>
#include <utility>

namespace calipra {

void TarArchiveReader::ArchiveDeleter::operator()(archive* handle) const
{
    archive_read_free(handle);
}

// Opening can already call readBlock, so an exception from the source may come out of the
// constructor through fail().
TarArchiveReader::TarArchiveReader(Source source)
    : m_source(std::move(source))
    , m_archive(archive_read_new())
{
    if (!m_archive || archive_read_support_format_tar(m_archive.get()) != ARCHIVE_OK
        || archive_read_open(m_archive.get(), this, nullptr, &TarArchiveReader::readBlock, nullptr) != ARCHIVE_OK)
        fail();
}

TarArchiveReader::~TarArchiveReader() = default;

// The header declares readBlock with long to do without libarchive's headers; the callback's type
// fits while la_ssize_t is that same type.
static_assert(std::is_same_v<la_ssize_t, long>);

long TarArchiveReader::readBlock(archive*, void* client, const void** buffer)
{
    auto* reader = static_cast<TarArchiveReader*>(client);
    // No exception may cross libarchive's C frames: it is kept and thrown again on the way out.
    try {
        // Kept in a member because libarchive goes on reading from this buffer after the callback
        // returns.
        reader->m_block = reader->m_source();
    } catch (...) {
        reader->m_sourceFailure = std::current_exception();
        return -1;
    }
    if (!reader->m_block) {
        reader->m_sourceEnded = true;
        return 0;
    }
    *buffer = reader->m_block->constData();
    return reader->m_block->size();
}

std::optional<TarArchiveReader::Entry> TarArchiveReader::nextEntry()
{
    archive_entry* entry = nullptr;
    const int status = archive_read_next_header(m_archive.get(), &entry);
    if (status == ARCHIVE_EOF) {
        rethrowSourceFailure();
        // libarchive may stop at the tar's end marker with blocks still to come. The source is
        // called directly here, so what it throws needs no detour.
        while (!m_sourceEnded && m_source()) {
        }
        m_sourceEnded = true;
        return std::nullopt;
    }
    if (status != ARCHIVE_OK)
        fail();
    const char* path = archive_entry_pathname_utf8(entry);
    if (!path)
        fail();
    m_offset = 0;
    Entry found{QString::fromUtf8(path), Entry::Type::other, archive_entry_size(entry)};
    const mode_t type = archive_entry_filetype(entry);
    // A hard link is a header without data; it names a file restored elsewhere and is refused.
    if (type == AE_IFREG && !archive_entry_hardlink(entry))
        found.type = Entry::Type::file;
    else if (type == AE_IFDIR)
        found.type = Entry::Type::folder;
    return found;
}

std::optional<QByteArrayView> TarArchiveReader::nextPiece()
{
    const void* data = nullptr;
    size_t length = 0;
    la_int64_t offset = 0;
    const int status = archive_read_data_block(m_archive.get(), &data, &length, &offset);
    if (status == ARCHIVE_EOF)
        return std::nullopt;
    // A sparse file's holes would be skipped offsets; no backup holds one.
    if (status != ARCHIVE_OK || offset != m_offset)
        fail();
    // After a first piece of 4096 bytes, the next must start at offset 4096.
    m_offset += la_int64_t(length);
    // The view points into libarchive's memory and holds until the next call on the archive.
    return QByteArrayView(static_cast<const char*>(data), qsizetype(length));
}

void TarArchiveReader::rethrowSourceFailure()
{
    if (m_sourceFailure)
        std::rethrow_exception(std::exchange(m_sourceFailure, nullptr));
}

void TarArchiveReader::fail()
{
    rethrowSourceFailure();
    const char* reason = m_archive ? archive_error_string(m_archive.get()) : nullptr;
    throw BackupError(BackupError::notAnArchive, reason ? QString::fromUtf8(reason) : QString());
}

} // namespace calipra
