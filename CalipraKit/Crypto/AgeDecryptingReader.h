#pragma once

#include "CalipraKit/Crypto/PiecePipe.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <atomic>
#include <exception>
#include <optional>
#include <thread>

namespace calipra {

// Reads an age v1 file encrypted to a passphrase from a device, one authenticated chunk at a time:
// every byte it hands out has been checked, and the end is only reported after the chunk marked
// as the last, so a file cut short or altered anywhere fails at the chunk concerned. Once the first
// chunk is asked for, a thread of its own reads and opens a few chunks ahead; the device is then
// its own until the reader goes.
class AgeDecryptingReader {
public:
    // Reads the header and derives the key. Throws LibraryCryptoError: corrupt when it is no age
    // file this application opens (AgeHeader::read), wrongPassphrase when the key does not unwrap.
    AgeDecryptingReader(QIODevice& source, const QString& passphrase);
    AgeDecryptingReader(const AgeDecryptingReader&) = delete;
    AgeDecryptingReader& operator=(const AgeDecryptingReader&) = delete;
    ~AgeDecryptingReader();

    // The next chunk's plaintext, or none after the last. Throws LibraryCryptoError::corrupt when
    // the chunk does not authenticate, the file ends before its last chunk or goes on after it.
    [[nodiscard]] std::optional<QByteArray> next();

    // The bytes of the file read so far.
    [[nodiscard]] qint64 bytesRead() const { return m_bytesRead; }

private:
    // On the reading thread: the chunks one after the other into the pipe, until the last one, a
    // failure (kept for next() to throw) or the pipe is abandoned.
    void openChunks();
    [[nodiscard]] std::optional<QByteArray> openChunk();
    bool fill(qsizetype wanted);

    QIODevice& m_source;
    QByteArray m_payloadKey;
    QByteArray m_pending;
    quint64 m_counter = 0;
    std::atomic<qint64> m_bytesRead = 0;
    bool m_finished = false;
    PiecePipe m_chunks{4};
    bool m_started = false;
    std::thread m_reading;
    std::exception_ptr m_failure;
};

} // namespace calipra
