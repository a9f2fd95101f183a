#include "Calipra/App/ThumbnailCache.h"

#include <gtest/gtest.h>

namespace calipra {
namespace {

QImage picture(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::gray);
    return image;
}

TEST(ThumbnailCache, DropsTheLeastRecentlyUsedBeyondTheBudget)
{
    // GIVEN room for two 10×10 pictures of 400 bytes each
    ThumbnailCache cache(800);
    cache.insert(QStringLiteral("a"), picture(10));
    cache.insert(QStringLiteral("b"), picture(10));
    // WHEN "a" is used and a third picture comes in
    ASSERT_TRUE(cache.find(QStringLiteral("a")));
    cache.insert(QStringLiteral("c"), picture(10));
    // THEN "b", the least recently used, has gone
    EXPECT_TRUE(cache.contains(QStringLiteral("a")));
    EXPECT_FALSE(cache.contains(QStringLiteral("b")));
    EXPECT_EQ(cache.find(QStringLiteral("c"))->size(), QSize(10, 10));
}

TEST(ThumbnailCache, KeepsNothingLargerThanTheBudgetAndForgetsByPrefix)
{
    ThumbnailCache cache(800);
    cache.insert(QStringLiteral("huge"), picture(20));
    EXPECT_FALSE(cache.find(QStringLiteral("huge")));

    cache.insert(QStringLiteral("x.jpg|1"), picture(5));
    cache.insert(QStringLiteral("x.jpg|2"), picture(5));
    cache.insert(QStringLiteral("y.jpg|1"), picture(5));
    cache.removeKeysStartingWith(QStringLiteral("x.jpg|"));
    EXPECT_FALSE(cache.contains(QStringLiteral("x.jpg|1")));
    EXPECT_FALSE(cache.contains(QStringLiteral("x.jpg|2")));
    EXPECT_TRUE(cache.contains(QStringLiteral("y.jpg|1")));
    cache.clear();
    EXPECT_FALSE(cache.contains(QStringLiteral("y.jpg|1")));
}

} // namespace
} // namespace calipra
