/*
 * Takes a snapshot of the records at construction; photos filed afterwards are unknown to it.
 */
#include "Calipra/App/PhotoFilesInUse.h"

#include "CalipraKit/Records/PhotoListSalvage.h"

namespace calipra {

PhotoFilesInUse::PhotoFilesInUse(LibraryStore& store)
{
    for (const Series& series : store.allSeries()) {
        // A damaged series contributes both the photos that could be read and its raw list, which
        // contains() searches for the name.
        for (const PhotoRecord& photo : series.photos)
            m_referenced.insert(photo.fileRef);
        if (series.photoListDamaged)
            m_damagedLists.append(store.storedPhotoList(series.id));
    }
}

bool PhotoFilesInUse::contains(const QString& fileRef) const
{
    return m_referenced.contains(fileRef) || PhotoListSalvage::mayReferTo(m_damagedLists, fileRef);
}

} // namespace calipra
