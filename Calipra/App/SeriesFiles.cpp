/*
 * Lists the file references of a series' photos and compares two states of a series by them.
 */
#include "Calipra/App/SeriesFiles.h"

namespace calipra::SeriesFiles {

QStringList fileRefs(const Series& series)
{
    QStringList refs;
    for (const PhotoRecord& photo : series.photos)
        refs.append(photo.fileRef);
    return refs;
}

QStringList dropped(const Series& before, const Series& after)
{
    const QStringList kept = fileRefs(after);
    QStringList gone;
    // Keeps the order and repeats of `before`: A, B, A against B gives A, A.
    for (const QString& ref : fileRefs(before)) {
        if (!kept.contains(ref))
            gone.append(ref);
    }
    return gone;
}

} // namespace calipra::SeriesFiles
