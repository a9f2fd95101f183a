#include "CalipraKit/Codec/JpegEncoder.h"

#include "CalipraKit/Codec/ImageCodec.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace calipra {
namespace {

using ImageCodec::JpegEncoder;

// GIVEN a page encoded band by band while the bands below are still being drawn, THEN the file is
// byte for byte the one-go encoding of the finished page.
TEST(JpegEncoder, EncodingInStepsWhileDrawingGivesTheFileOfTheFinishedPage)
{
    QImage page(64, 96, QImage::Format_RGBA8888_Premultiplied);
    page.fill(Qt::white);
    JpegEncoder encoder(page, 95);
    QPainter painter(&page);
    painter.fillRect(8, 0, 40, 32, Qt::red);
    encoder.encodeRowsAbove(32);
    painter.fillRect(8, 32, 40, 32, Qt::blue);
    encoder.encodeRowsAbove(64);
    encoder.encodeRowsAbove(40); // rows already written stay written
    painter.fillRect(8, 64, 40, 32, Qt::green);
    painter.end();

    const std::optional<QByteArray> streamed = encoder.finish();
    ASSERT_TRUE(streamed);
    EXPECT_EQ(*streamed, ImageCodec::encode(page, ImageCodec::ImageFormat::jpeg, 95));
}

TEST(JpegEncoder, ANullImageGivesNone)
{
    const QImage nothing;
    JpegEncoder encoder(nothing, 95);
    encoder.encodeRowsAbove(10);
    EXPECT_EQ(encoder.finish(), std::nullopt);
}

} // namespace
} // namespace calipra
