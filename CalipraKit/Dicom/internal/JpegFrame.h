#pragma once

#include <QByteArray>

#include <optional>

namespace calipra::Dicom {

// What the DICOM image attributes must repeat of an encapsulated JPEG, read from its frame header.
struct JpegFrame {
    int width = 0;
    int height = 0;
    int components = 0;
    // Colour sampled more coarsely than brightness.
    bool chromaSubsampled = false;
};

// None unless the data is an 8-bit baseline (SOF0) JPEG with one or three components.
[[nodiscard]] std::optional<JpegFrame> baselineFrameOf(const QByteArray& jpeg);

} // namespace calipra::Dicom
