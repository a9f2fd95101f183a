#pragma once

#include "CalipraKit/Store/LibraryStore.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

namespace calipra {

// The photo files the library's records still refer to, read once so that a deletion can tell
// which of the files it was about to remove are still in use. A file whose name appears in a photo
// list that cannot be read counts as in use: its record may be all that was lost.
class PhotoFilesInUse {
public:
    // Throws StoreError when the records cannot be read.
    explicit PhotoFilesInUse(LibraryStore& store);

    [[nodiscard]] bool contains(const QString& fileRef) const;

private:
    QSet<QString> m_referenced;
    QList<QByteArray> m_damagedLists;
};

} // namespace calipra
