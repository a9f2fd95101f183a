#pragma once

#include "CalipraKit/Codec/ChromaSampling.h"

#include <QByteArray>
#include <QImage>

#include <memory>
#include <optional>

namespace calipra::ImageCodec {

namespace internal {
struct JpegEncoderState;
}

// Encodes an image as a JPEG from the top down, in steps, so that a page can be encoded while
// its lower rows are still being drawn. The file is the one ImageCodec::encode writes: baseline
// JFIF with the image's resolution and ICC profile and nothing else; alpha is ignored.
//
// The image is read in place, never copied: it must outlive the encoder and keep its size, and
// rows once encoded must not change. Layouts other than 32-bit RGB, RGBA8888, RGB888 and
// Grayscale8 are converted when the encoder is made, so such an image must be complete by then.
class JpegEncoder {
public:
    JpegEncoder(const QImage& image, int quality, ChromaSampling sampling = {});
    // The encoder reads the image after construction, so a temporary would be gone by then.
    JpegEncoder(QImage&& image, int quality, ChromaSampling sampling = {}) = delete;
    ~JpegEncoder();
    JpegEncoder(const JpegEncoder&) = delete;
    JpegEncoder& operator=(const JpegEncoder&) = delete;

    // Encodes the rows above `row` that are not encoded yet.
    void encodeRowsAbove(int row);
    // Encodes the remaining rows and ends the file; none when the image is null or libjpeg
    // failed. Call it once.
    [[nodiscard]] std::optional<QByteArray> finish();

private:
    std::unique_ptr<internal::JpegEncoderState> m_state;
};

} // namespace calipra::ImageCodec
