#pragma once

#include <QString>

namespace calipra {

// One item of a folder listing.
struct DirectoryEntry {
    QString path;
    bool isDirectory = false;

    bool operator==(const DirectoryEntry&) const = default;
};

} // namespace calipra
