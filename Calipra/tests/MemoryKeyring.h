/*
 * Keeps passphrases in a map keyed by library and, depending on a state the test sets, either
 * works on that map or throws KeyringError before touching it. Storing, looking up and removing
 * need the open state, while contains also answers when locked. Changing the state leaves the
 * entries alone, so a test can lock the keyring and open it again with the same contents.
 */
#pragma once

#include "Calipra/App/schedule/KeyringError.h"
#include "Calipra/App/schedule/PassphraseKeyring.h"

#include <QMap>

namespace calipra::testing {

// A keyring in memory that can be locked or out of reach, as the desktop's can.
class MemoryKeyring final : public PassphraseKeyring {
public:
    enum class State { open, locked, unreachable };

    void store(const QString& library, const QString& passphrase) override
    {
        refuseUnlessOpen();
        m_passphrases[library] = passphrase;
    }
    [[nodiscard]] std::optional<QString> lookUp(const QString& library) override
    {
        refuseUnlessOpen();
        return m_passphrases.contains(library) ? std::optional(m_passphrases[library]) : std::nullopt;
    }
    [[nodiscard]] bool contains(const QString& library) override
    {
        // Being locked hides the passphrase but not the existence of an entry, so only the
        // unreachable state throws here.
        if (m_state == State::unreachable)
            refuseUnlessOpen();
        return m_passphrases.contains(library);
    }
    void remove(const QString& library) override
    {
        refuseUnlessOpen();
        m_passphrases.remove(library);
    }

    void setState(State state) { m_state = state; }
    [[nodiscard]] const QMap<QString, QString>& passphrases() const { return m_passphrases; }

private:
    void refuseUnlessOpen() const
    {
        if (m_state == State::locked)
            throw KeyringError(KeyringError::Kind::locked, QStringLiteral("locked"));
        if (m_state == State::unreachable)
            throw KeyringError(KeyringError::Kind::unavailable, QStringLiteral("no such name on the bus"));
    }

    State m_state = State::open;
    QMap<QString, QString> m_passphrases;
};

} // namespace calipra::testing
