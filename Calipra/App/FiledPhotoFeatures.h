#pragma once

#include "Calipra/Editing/PhotoFeatures.h"
#include "Calipra/Editing/SlotExamples.h"
#include "CalipraKit/Records/Series.h"
#include "CalipraKit/Store/LibraryStore.h"

#include <QHash>
#include <QString>

#include <memory>

class QThreadPool;

namespace calipra {

// The features of the photos filed in the library's slots: the examples auto-sort learns the
// practice's way of taking each view from. They are kept in a file beside the database so that each
// photo is measured once: an import that classified a photo hands its features over as it files it,
// and a photo that came in otherwise is measured from its stored file when a sort first needs it. A
// missing, damaged or outdated file is rebuilt from the photos. Nothing here
// makes an operation fail: a photo that cannot be read teaches nothing, a file that cannot be written
// is written again next time. Main thread only.
class FiledPhotoFeatures {
public:
    FiledPhotoFeatures(QString cacheFile, QString photoDirectory);

    // How many filed photos one call measures at most, so that the first sort after an upgrade of a
    // large library stays short; the others follow in later calls.
    static constexpr qsizetype kMeasuredPerCall = 200;

    // The examples of the photos filed in slots (radiographs teach nothing). Photos not measured yet
    // are measured from their stored files first, on the pool, and the file is rewritten, with the
    // features of these photos alone, when anything changed.
    [[nodiscard]] std::shared_ptr<const SlotExamples> examples(const QList<FiledPhoto>& filed, QThreadPool& pool);
    // The same for every photo filed in a slot of the series.
    [[nodiscard]] std::shared_ptr<const SlotExamples> examples(const QList<Series>& library, QThreadPool& pool);

    // Keeps the features of photos just filed, computed from the image their import decoded anyway
    // (as taken, before an occlusal slot stored it mirrored), and writes the file. Photos without
    // features, and radiographs, are left to be measured should a sort need them.
    void remember(const QList<std::pair<FiledPhoto, PhotoFeatures>>& filed);

private:
    void load();
    void save() const;

    QString m_cacheFile;
    QString m_photoDirectory;
    bool m_loaded = false;
    // Whether the file was read in an earlier layout, to be written in the current one.
    bool m_outdatedLayout = false;
    // Stored file name to features.
    QHash<QString, PhotoFeatures> m_features;
};

} // namespace calipra
