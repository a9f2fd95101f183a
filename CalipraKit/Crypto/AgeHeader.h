#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace calipra {

// The header of an age v1 file encrypted to one passphrase: the version line, one scrypt stanza
// (its salt, its work factor and the file key it wraps) and the MAC over both.
struct AgeHeader {
    static constexpr qsizetype saltLength = 16;
    static constexpr qsizetype fileKeyLength = 16;
    // The payload's nonce, which follows the header.
    static constexpr qsizetype payloadNonceLength = 16;
    // What this application writes: scrypt with N = 2^15 and r = 8 takes 32 MiB, as the earlier
    // container did, and about a quarter of a second.
    static constexpr quint8 standardLog2Cost = 15;
    // What it derives with at most: age's own default, 2^18, takes 256 MiB.
    static constexpr quint8 maximumLog2Cost = 18;

    QByteArray salt;
    quint8 log2Cost = standardLog2Cost;
    QByteArray wrappedFileKey;
    QByteArray mac;

    // A new header for `fileKey`, wrapped under the passphrase with a fresh salt.
    // Throws LibraryCryptoError::corrupt when the cipher fails.
    [[nodiscard]] static AgeHeader seal(const QByteArray& fileKey, const QString& passphrase,
                                        quint8 log2Cost = standardLog2Cost);
    // Reads the header from the device's position up to the payload nonce. Throws
    // LibraryCryptoError::corrupt when it is not one this application opens: another version, other
    // recipients than one passphrase, a work factor above maximumLog2Cost, or bytes out of place.
    [[nodiscard]] static AgeHeader read(QIODevice& source);

    // The file key it wraps, with the MAC checked. Throws LibraryCryptoError: wrongPassphrase when the
    // key does not unwrap under the passphrase, corrupt when the header was altered.
    [[nodiscard]] QByteArray fileKey(const QString& passphrase) const;

    // The header as written, up to the payload nonce.
    [[nodiscard]] QByteArray text() const;

    // Whether `start` opens an age v1 file.
    [[nodiscard]] static bool begins(QByteArrayView start);

private:
    // What the MAC covers: everything up to and including "---".
    [[nodiscard]] QByteArray authenticatedText() const;
};

} // namespace calipra
