/*
 * Keeps thumbnails in a QCache whose cost unit is bytes of pixel data.
 */
#include "Calipra/App/ThumbnailCache.h"

namespace calipra {

ThumbnailCache::ThumbnailCache(qsizetype budgetBytes)
    : m_images(budgetBytes)
{
}

void ThumbnailCache::insert(const QString& key, const QImage& image)
{
    // The cache owns the new QImage and deletes it on eviction; the object shares its pixels with
    // the caller's image.
    m_images.insert(key, new QImage(image), image.sizeInBytes());
}

std::optional<QImage> ThumbnailCache::find(const QString& key) const
{
    const QImage* image = m_images.object(key);
    // Returned by value, since a later insert may delete the cached object.
    return image != nullptr ? std::optional(*image) : std::nullopt;
}

bool ThumbnailCache::contains(const QString& key) const
{
    return m_images.contains(key);
}

void ThumbnailCache::removeKeysStartingWith(const QString& prefix)
{
    for (const QString& key : m_images.keys()) {
        if (key.startsWith(prefix))
            m_images.remove(key);
    }
}

void ThumbnailCache::clear()
{
    m_images.clear();
}

} // namespace calipra
