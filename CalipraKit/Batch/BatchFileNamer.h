#pragma once

#include <QSet>
#include <QString>

namespace calipra {

// Keeps the file names of one batch run apart: the first use of a base name gets it plain,
// later ones get " (2)", " (3)", … before the extension.
class BatchFileNamer {
public:
    // The name to use for base + "." + extension, remembered as used.
    [[nodiscard]] QString take(const QString& base, const QString& extension);

private:
    QSet<QString> m_used;
};

} // namespace calipra
