#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace calipra {

// A folder tree turned into patients: one group per patient code with its image files.
struct BulkImportPlan {
    struct Group {
        // Taken verbatim from the folder name.
        QString code;
        QStringList images;

        bool operator==(const Group&) const = default;
    };

    QList<Group> groups;

    [[nodiscard]] qsizetype totalImages() const;

    bool operator==(const BulkImportPlan&) const = default;
};

} // namespace calipra
