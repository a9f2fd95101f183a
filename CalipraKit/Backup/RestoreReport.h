#pragma once

#include <QStringList>

namespace calipra {

// What a restore wrote. Members are skipped when their value is not Base64, their target lies
// outside the data folder or cannot be written.
struct RestoreReport {
    int restoredCount = 0;
    QStringList skippedKeys;

    bool operator==(const RestoreReport&) const = default;
};

} // namespace calipra
