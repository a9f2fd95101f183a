#pragma once

#include <QString>

namespace calipra {

// A new passphrase as typed into its field and into the field that repeats it.
struct PassphraseTwice {
    QString passphrase;
    QString repeated;

    [[nodiscard]] bool matches() const { return passphrase == repeated; }
    bool operator==(const PassphraseTwice&) const = default;
};

} // namespace calipra
