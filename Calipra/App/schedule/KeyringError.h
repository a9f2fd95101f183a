#pragma once

#include <QString>

#include <stdexcept>

namespace calipra {

// Why the keyring could not give or keep a passphrase. The detail is the keyring's own message,
// never the passphrase.
class KeyringError : public std::runtime_error {
public:
    enum class Kind {
        // No Secret Service answers on the session bus, or it refused the request.
        unavailable,
        // The keyring holding the passphrase is locked, and a scheduled run cannot ask to unlock it.
        locked,
    };

    KeyringError(Kind kind, const QString& detail)
        : std::runtime_error(detail.toStdString())
        , m_kind(kind)
        , m_detail(detail)
    {
    }

    [[nodiscard]] Kind kind() const { return m_kind; }
    [[nodiscard]] const QString& detail() const { return m_detail; }

private:
    Kind m_kind;
    QString m_detail;
};

} // namespace calipra
