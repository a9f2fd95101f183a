#pragma once

#include <QStringList>

namespace calipra {

// What a restore wrote. A member whose target in the live library is a symbolic link is not
// written: the link is left as it is.
struct RestoreReport {
    int restoredCount = 0;
    // File names of links in the library folder that the backup would have replaced.
    QStringList linksLeftAlone;

    bool operator==(const RestoreReport&) const = default;
};

} // namespace calipra
