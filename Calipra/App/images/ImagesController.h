#pragma once

#include "Calipra/App/ThumbnailCache.h"
#include "Calipra/App/values/RecordValues.h"
#include "CalipraKit/Quality/QualityReport.h"
#include "CalipraKit/Records/PhotoRecord.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>

#include <optional>

namespace calipra {

class LibrarySession;

// Pictures of the library's photos for the views: full-size display images, thumbnails made on
// worker threads and kept in a cache bounded by bytes, and quality checks. QML passes the photo
// values the series holds.
class ImagesController : public QObject {
    Q_OBJECT

public:
    explicit ImagesController(LibrarySession& session, QObject* parent = nullptr);

    // The finished photo from its full-size file; none when the file cannot be read.
    [[nodiscard]] std::optional<QImage> displayImage(const PhotoRecord& photo, bool includeAnnotations) const;
    // The cached thumbnail, or one made now at most maxPixel on the longer side and cached. Each
    // size is cached apart, so that a small one never stands in for a larger one.
    [[nodiscard]] std::optional<QImage> thumbnail(const PhotoRecord& photo, int maxPixel);
    // Makes the thumbnail on a worker thread unless it is cached or being made; thumbnailReady follows.
    void requestThumbnail(const PhotoRecord& photo, int maxPixel);
    [[nodiscard]] std::optional<QImage> cachedThumbnail(const PhotoRecord& photo, int maxPixel) const;
    [[nodiscard]] static QString thumbKey(const PhotoRecord& photo);
    // Checks the photo's file on a worker thread unless it is checked or being checked; qualityReady follows.
    void requestQuality(const PhotoRecord& photo);
    [[nodiscard]] std::optional<QualityReport> cachedQuality(const PhotoRecord& photo) const;
    // Forgets the thumbnails of a rewritten file, including those still being made from it.
    void dropThumbnails(const QString& fileRef);
    // Forgets every thumbnail and quality report, for a library replaced as a whole.
    void clearImageCaches();

    Q_INVOKABLE void requestThumbnail(const calipra::PhotoValue& photo, int maxPixel);
    Q_INVOKABLE QString thumbKey(const calipra::PhotoValue& photo) const;
    Q_INVOKABLE void requestQuality(const calipra::PhotoValue& photo);
    // The report as a map of its fields plus `hasIssue` and `summary`; null when not checked yet.
    Q_INVOKABLE QVariant cachedQuality(const calipra::PhotoValue& photo) const;

Q_SIGNALS:
    // A thumbnail of the stored file was made, could not be, or was dropped because the file was
    // rewritten: pictures of that file look again.
    void thumbnailReady(const QString& fileRef);
    // The quality check of the stored file has ended.
    void qualityReady(const QString& fileRef);

private:
    LibrarySession& m_session;
    ThumbnailCache m_thumbCache;
    QHash<QString, QualityReport> m_qualityCache;
    QSet<QString> m_thumbLoading;
    QSet<QString> m_qualityLoading;
    // Thumbnails being made from files that have been rewritten since: their pictures are dropped.
    QSet<QString> m_staleThumbnails;
};

} // namespace calipra
