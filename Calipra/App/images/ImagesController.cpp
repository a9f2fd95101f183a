/*
 * Serves photo pictures and quality reports from memory where it can, and otherwise makes them
 * from the stored file. A request marks its key as loading and starts a job that gets only a path
 * and copied values; the job's completion callback fills the cache, clears the mark and signals,
 * after which a view reads the result through the cached getters. Thumbnails dropped while a job
 * is making them are marked stale, so that its late result is discarded.
 */
#include "Calipra/App/images/ImagesController.h"

#include "Calipra/App/BackgroundJob.h"
#include "Calipra/App/PhotoImages.h"
#include "Calipra/App/PhotoVariants.h"
#include "Calipra/App/RecordVariants.h"
#include "Calipra/App/ThumbnailKey.h"
#include "Calipra/App/session/LibrarySession.h"
#include "Calipra/App/values/RecordValues.h"

namespace calipra {
namespace {

// The record's key and the size: it starts with the stored file's prefix, as every key does.
QString sizedKey(const PhotoRecord& photo, int maxPixel)
{
    // For a record key K and a size of 256 this gives K@256. With the size at the end, one prefix
    // match finds every size of a file.
    return ImagesController::thumbKey(photo) + QLatin1Char('@') + QString::number(maxPixel);
}

} // namespace

ImagesController::ImagesController(LibrarySession& session, QObject* parent)
    : QObject(parent)
    , m_session(session)
{
}

std::optional<QImage> ImagesController::displayImage(const PhotoRecord& photo, bool includeAnnotations) const
{
    const std::optional<QString> path = m_session.storedPhotoPath(photo.fileRef);
    // Nothing is cached here, so each call makes the full-size picture again.
    return path ? PhotoImages::display(*path, photo, includeAnnotations) : std::nullopt;
}

std::optional<QImage> ImagesController::thumbnail(const PhotoRecord& photo, int maxPixel)
{
    const QString key = sizedKey(photo, maxPixel);
    if (std::optional<QImage> cached = m_thumbCache.find(key))
        return cached;
    const std::optional<QString> path = m_session.storedPhotoPath(photo.fileRef);
    const std::optional<QImage> image = path ? PhotoImages::thumbnail(*path, photo, maxPixel) : std::nullopt;
    // A failure is not remembered, so the next call tries the file again.
    if (image)
        m_thumbCache.insert(key, *image);
    return image;
}

void ImagesController::requestThumbnail(const PhotoRecord& photo, int maxPixel)
{
    const QString key = sizedKey(photo, maxPixel);
    const std::optional<QString> path = m_session.storedPhotoPath(photo.fileRef);
    // Nothing is signalled on this return: a cached thumbnail can be read at once, and one being
    // made signals when its own job ends.
    if (!path || m_thumbCache.contains(key) || m_thumbLoading.contains(key))
        return;
    m_thumbLoading.insert(key);
    runInBackground(
        m_session.workers().pool(), JobPriority::thumbnail, this,
        [path = *path, photo, maxPixel] { return PhotoImages::thumbnail(path, photo, maxPixel); },
        [this, key, fileRef = photo.fileRef](std::optional<QImage> image) {
            // Taking the key out also resets it, so only this one result is discarded and the next
            // request for the key is cached normally.
            const bool outdated = m_staleThumbnails.remove(key);
            if (image && !outdated)
                m_thumbCache.insert(key, *image);
            // The mark goes before the signal, because a view asking again from its handler would
            // otherwise be turned away as still loading.
            m_thumbLoading.remove(key);
            Q_EMIT thumbnailReady(fileRef);
        });
}

std::optional<QImage> ImagesController::cachedThumbnail(const PhotoRecord& photo, int maxPixel) const
{
    return m_thumbCache.find(sizedKey(photo, maxPixel));
}

QString ImagesController::thumbKey(const PhotoRecord& photo)
{
    return ThumbnailKey::of(photo);
}

void ImagesController::requestQuality(const PhotoRecord& photo)
{
    // The file reference alone is the key, since the check reads only the file and no edits from
    // the record.
    const QString& key = photo.fileRef;
    const std::optional<QString> path = m_session.storedPhotoPath(key);
    if (!path || m_qualityCache.contains(key) || m_qualityLoading.contains(key))
        return;
    m_qualityLoading.insert(key);
    runInBackground(
        m_session.workers().pool(), JobPriority::qualityCheck, this,
        [path = *path] { return PhotoImages::quality(path); },
        [this, key](std::optional<QualityReport> report) {
            if (report)
                m_qualityCache.insert(key, *report);
            m_qualityLoading.remove(key);
            Q_EMIT qualityReady(key);
        });
}

std::optional<QualityReport> ImagesController::cachedQuality(const PhotoRecord& photo) const
{
    const auto cached = m_qualityCache.constFind(photo.fileRef);
    return cached != m_qualityCache.cend() ? std::optional(*cached) : std::nullopt;
}

void ImagesController::dropThumbnails(const QString& fileRef)
{
    const QString prefix = ThumbnailKey::filePrefix(fileRef);
    m_thumbCache.removeKeysStartingWith(prefix);
    // A running job may have read the old file already. Its key stays in the loading set, so a new
    // request is refused until that job ends and its signal makes views ask again.
    for (const QString& key : std::as_const(m_thumbLoading)) {
        if (key.startsWith(prefix))
            m_staleThumbnails.insert(key);
    }
    Q_EMIT thumbnailReady(fileRef);
}

void ImagesController::clearImageCaches()
{
    // Unlike dropping a single file, this emits no thumbnailReady.
    m_thumbCache.clear();
    m_qualityCache.clear();
    // Jobs still running were started for the library that was there before.
    for (const QString& key : std::as_const(m_thumbLoading))
        m_staleThumbnails.insert(key);
}

void ImagesController::requestThumbnail(const PhotoValue& photo, int maxPixel)
{
    requestThumbnail(photo.record(), maxPixel);
}

QString ImagesController::thumbKey(const PhotoValue& photo) const
{
    return thumbKey(photo.record());
}

void ImagesController::requestQuality(const PhotoValue& photo)
{
    requestQuality(photo.record());
}

QVariant ImagesController::cachedQuality(const PhotoValue& photo) const
{
    const std::optional<QualityReport> report = cachedQuality(photo.record());
    return report ? QVariant(PhotoVariants::quality(*report)) : RecordVariants::absent();
}

} // namespace calipra
