#pragma once

#include <QCache>
#include <QImage>
#include <QString>

#include <optional>

namespace calipra {

// Finished thumbnails by their key, within a budget of pixel bytes: the least recently used go
// first, so that stepping through a large library keeps memory flat. A thumbnail that went is
// made again when it is asked for.
class ThumbnailCache {
public:
    // Some hundreds of thumbnails: many times what one window shows at once.
    static constexpr qsizetype kDefaultBudgetBytes = qsizetype(96) * 1024 * 1024;

    explicit ThumbnailCache(qsizetype budgetBytes = kDefaultBudgetBytes);

    // A picture larger than the whole budget is not kept.
    void insert(const QString& key, const QImage& image);
    [[nodiscard]] std::optional<QImage> find(const QString& key) const;
    [[nodiscard]] bool contains(const QString& key) const;
    void removeKeysStartingWith(const QString& prefix);
    void clear();

private:
    QCache<QString, QImage> m_images;
};

} // namespace calipra
