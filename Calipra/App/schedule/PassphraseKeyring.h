#pragma once

#include <QDir>
#include <QString>

#include <optional>

namespace calipra {

// Where the passphrase of a library's scheduled backups is kept: the desktop's keyring, never a
// file or the settings. A library is named by its data folder. Every operation throws
// KeyringError when the keyring cannot be reached.
class PassphraseKeyring {
public:
    virtual ~PassphraseKeyring() = default;

    // The name a library's passphrase is kept under: its data folder as an absolute, clean path,
    // so that the window and the timer's command, started from other folders, find the same one.
    [[nodiscard]] static QString libraryName(const QString& dataDirectory)
    {
        return QDir::cleanPath(QDir(dataDirectory).absolutePath());
    }

    // Replaces any passphrase stored for the library.
    virtual void store(const QString& library, const QString& passphrase) = 0;
    // None when none is stored. Throws KeyringError::locked rather than ask to unlock: a timer
    // run has nobody to answer.
    [[nodiscard]] virtual std::optional<QString> lookUp(const QString& library) = 0;
    // Whether one is stored, without unlocking or reading it.
    [[nodiscard]] virtual bool contains(const QString& library) = 0;
    virtual void remove(const QString& library) = 0;
};

} // namespace calipra
