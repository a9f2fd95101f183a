#pragma once

#include "CalipraKit/Crypto/PassphraseKey.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>
#include <optional>

namespace calipra {

// Opens containers of either version under one passphrase. Reading the same container again
// reuses the key derived the first time, so a second pass costs no second derivation.
class ContainerReader {
public:
    explicit ContainerReader(QString passphrase);

    // Opens the container read from the device's position to its end, handing the plaintext piece
    // by piece to `untrustedPlaintext` before the tag has been checked: the pieces are authentic
    // only if the call returns. Throws LibraryCryptoError: corrupt when the container is cut short,
    // unreadable or of an unknown kind, wrongPassphrase when it does not authenticate; and passes on
    // whatever `untrustedPlaintext` throws.
    void decrypt(QIODevice& container, const std::function<void(QByteArrayView)>& untrustedPlaintext);

private:
    struct DerivedKey {
        QByteArray header;
        PassphraseKey key;
    };

    QString m_passphrase;
    std::optional<DerivedKey> m_lastKey;
};

} // namespace calipra
