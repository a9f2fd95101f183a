/*
 * Serves photo images, thumbnails and quality reports, with a memory cache for the last two.
 * Thumbnails can be made at once on the caller's thread or requested from the worker pool: a
 * request keeps its key in m_thumbLoading until the callback has stored the image, and
 * thumbnailReady then tells listeners to look again through cachedThumbnail. Quality reports take
 * the same path, keyed by file reference alone. Dropping or clearing thumbnails also marks the
 * running keys in m_staleThumbnails, so a late result is not cached.
 */
#include "Calipra/App/AppModel.h"

#include "Calipra/App/BackgroundJob.h"
#include "Calipra/App/PhotoImages.h"
#include "Calipra/App/ThumbnailKey.h"

namespace calipra {
namespace {

// The record's key and the size: it starts with the stored file's prefix, as every key does.
QString sizedKey(const PhotoRecord& photo, int maxPixel)
{
    // A photo with key K gives K@320 at 320 pixels, so its sizes are separate cache entries.
    return AppModel::thumbKey(photo) + QLatin1Char('@') + QString::number(maxPixel);
}

} // namespace

std::optional<QImage> AppModel::displayImage(const PhotoRecord& photo, bool includeAnnotations) const
{
    const std::optional<QString> path = storedPhotoPath(photo.fileRef);
    return path ? PhotoImages::display(*path, photo, includeAnnotations) : std::nullopt;
}

std::optional<QImage> AppModel::thumbnail(const PhotoRecord& photo, int maxPixel)
{
    const QString key = sizedKey(photo, maxPixel);
    if (std::optional<QImage> cached = m_thumbCache.find(key))
        return cached;
    const std::optional<QString> path = storedPhotoPath(photo.fileRef);
    const std::optional<QImage> image = path ? PhotoImages::thumbnail(*path, photo, maxPixel) : std::nullopt;
    // A failure is not remembered, so the next call tries the file again.
    if (image)
        m_thumbCache.insert(key, *image);
    return image;
}

void AppModel::requestThumbnail(const PhotoRecord& photo, int maxPixel)
{
    const QString key = sizedKey(photo, maxPixel);
    const std::optional<QString> path = storedPhotoPath(photo.fileRef);
    if (!path || m_thumbCache.contains(key) || m_thumbLoading.contains(key))
        return;
    m_thumbLoading.insert(key);
    runInBackground(
        m_workers.pool(), JobPriority::thumbnail, this,
        [path = *path, photo, maxPixel] { return PhotoImages::thumbnail(path, photo, maxPixel); },
        [this, key, fileRef = photo.fileRef](std::optional<QImage> image) {
            // remove() tests the mark and clears it in one step; a later job for this key can be
            // cached again.
            const bool outdated = m_staleThumbnails.remove(key);
            if (image && !outdated)
                m_thumbCache.insert(key, *image);
            // Comes before the signal: a listener that answers by requesting the thumbnail again
            // would otherwise be turned away as still loading.
            m_thumbLoading.remove(key);
            Q_EMIT thumbnailReady(fileRef);
        });
}

std::optional<QImage> AppModel::cachedThumbnail(const PhotoRecord& photo, int maxPixel) const
{
    return m_thumbCache.find(sizedKey(photo, maxPixel));
}

QString AppModel::thumbKey(const PhotoRecord& photo)
{
    return ThumbnailKey::of(photo);
}

void AppModel::requestQuality(const PhotoRecord& photo)
{
    // A reference here, but the callback captures it by value and so owns its copy after photo is
    // gone.
    const QString& key = photo.fileRef;
    const std::optional<QString> path = storedPhotoPath(key);
    if (!path || m_qualityCache.contains(key) || m_qualityLoading.contains(key))
        return;
    m_qualityLoading.insert(key);
    runInBackground(
        m_workers.pool(), JobPriority::qualityCheck, this, [path = *path] { return PhotoImages::quality(path); },
        [this, key](std::optional<QualityReport> report) {
            if (report)
                m_qualityCache.insert(key, *report);
            m_qualityLoading.remove(key);
            Q_EMIT qualityReady(key);
        });
}

std::optional<QualityReport> AppModel::cachedQuality(const PhotoRecord& photo) const
{
    const auto cached = m_qualityCache.constFind(photo.fileRef);
    return cached != m_qualityCache.cend() ? std::optional(*cached) : std::nullopt;
}

void AppModel::dropThumbnails(const QString& fileRef)
{
    const QString prefix = ThumbnailKey::filePrefix(fileRef);
    m_thumbCache.removeKeysStartingWith(prefix);
    for (const QString& key : std::as_const(m_thumbLoading)) {
        if (key.startsWith(prefix))
            m_staleThumbnails.insert(key);
    }
    // Tells listeners that the cached image is gone, although no new one has been made.
    Q_EMIT thumbnailReady(fileRef);
}

void AppModel::clearImageCaches()
{
    m_thumbCache.clear();
    m_qualityCache.clear();
    // Jobs still running were started for the library that was there before.
    for (const QString& key : std::as_const(m_thumbLoading))
        m_staleThumbnails.insert(key);
}

} // namespace calipra
