#pragma once

#include "Calipra/App/schedule/PassphraseKeyring.h"

namespace calipra {

// The desktop's keyring through the freedesktop Secret Service (GNOME Keyring, KWallet, KeePassXC)
// on the session bus, with libsecret. Items carry the application's schema and the library's data
// folder, so each library has its own passphrase.
class SecretServiceKeyring : public PassphraseKeyring {
public:
    void store(const QString& library, const QString& passphrase) override;
    [[nodiscard]] std::optional<QString> lookUp(const QString& library) override;
    [[nodiscard]] bool contains(const QString& library) override;
    void remove(const QString& library) override;
};

} // namespace calipra
