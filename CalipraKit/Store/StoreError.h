#pragma once

#include <stdexcept>
#include <string>

namespace calipra {

// A library database call failed. The kind tells the user's likely remedy apart; the message is
// SQLite's own.
class StoreError : public std::runtime_error {
public:
    enum class Kind {
        diskFull,
        // Another process kept the database busy longer than the store waits.
        busy,
        // The file, its folder or the connection does not allow writing.
        readOnly,
        // The file is no database or is corrupt.
        damaged,
        // Reading or writing the disk failed.
        diskError,
        // The row to be replaced holds a photo list that cannot be read; `calipra-cli check`
        // salvages what it can.
        damagedRecord,
        other,
    };

    StoreError(Kind kind, const std::string& message)
        : std::runtime_error(message)
        , m_kind(kind)
    {
    }

    [[nodiscard]] Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

} // namespace calipra
