#pragma once

#include <QStringList>

namespace calipra {

// What a restore wrote. Members are skipped when their value is not Base64 or when their target is
// neither a database file nor a file directly in the library folder. A member whose target in the
// live library is a symbolic link is not written either: the link is left as it is.
struct RestoreReport {
    int restoredCount = 0;
    QStringList skippedKeys;
    // File names of links in the library folder that the backup would have replaced.
    QStringList linksLeftAlone;

    bool operator==(const RestoreReport&) const = default;
};

} // namespace calipra
