/*
 * Streams a JSON object straight to the output, one member per call, so finish has to come last.
 * The flag set by writeKey decides the punctuation: the first key opens the object, later ones put
 * a comma before them. The bytes pass through write, which turns a short write into an exception
 * and leaves the text incomplete.
 */
#include "CalipraKit/Backup/ArchiveWriter.h"

#include "CalipraKit/Backup/BackupError.h"
#include "CalipraKit/Backup/Base64Encoder.h"

namespace calipra {
namespace {

// A multiple of three, so that every slice but the last encodes without padding.
constexpr qsizetype sliceLength = 3 * 256 * 1024;

QByteArray quoted(const QString& text)
{
    QByteArray json("\"");
    for (const char byte : text.toUtf8()) {
        // Unsigned, because where char is signed the UTF-8 bytes above 0x7f would be negative and
        // be escaped as control characters.
        const auto code = static_cast<unsigned char>(byte);
        if (byte == '"' || byte == '\\') {
            json += '\\';
            json += byte;
        } else if (code < 0x20) {
            json += "\\u00";
            json += QByteArray::number(code, 16).rightJustified(2, '0');
        } else {
            json += byte;
        }
    }
    return json + '"';
}

} // namespace

ArchiveWriter::ArchiveWriter(QIODevice& output)
    : m_output(output)
{
}

void ArchiveWriter::addMember(const QString& key, QIODevice& content)
{
    writeKey(key);
    write("\"");
    // Bytes left over from a read that did not end on a multiple of three wait for the next read.
    qsizetype carried = 0;
    m_slice.resize(sliceLength);
    for (;;) {
        const qint64 count = content.read(m_slice.data() + carried, sliceLength - carried);
        if (count < 0)
            throw BackupError(BackupError::cannotReadLibraryFile, content.errorString());
        // After a first read of 100 bytes, 99 are encoded and 1 moves to the front of the slice,
        // where the next read appends to it. The read that returns 0 encodes the last 0 to 2
        // bytes, the one place where padding may appear.
        const qsizetype filled = carried + count;
        const bool ended = count == 0;
        const qsizetype ready = ended ? filled : filled - filled % 3;
        Base64Encoder::encode(QByteArrayView(m_slice.constData(), ready), m_text);
        write(m_text);
        carried = filled - ready;
        std::copy_n(m_slice.data() + ready, carried, m_slice.data());
        if (ended)
            break;
    }
    write("\"");
}

void ArchiveWriter::addText(const QString& key, const QString& text)
{
    writeKey(key);
    write(quoted(text));
}

void ArchiveWriter::writeKey(const QString& key)
{
    write(m_hasMembers ? "," : "{");
    m_hasMembers = true;
    write(quoted(key) + ':');
}

void ArchiveWriter::finish()
{
    write(m_hasMembers ? "}" : "{}");
}

void ArchiveWriter::write(QByteArrayView bytes)
{
    if (m_output.write(bytes.data(), bytes.size()) != bytes.size())
        throw BackupError(BackupError::cannotWrite, m_output.errorString());
}

} // namespace calipra
