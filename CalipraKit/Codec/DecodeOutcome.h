#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

namespace calipra::ImageCodec {

// Why a file gave no image, or gave only part of one.
enum class DecodeProblem {
    // Not an image this computer can decode.
    notAnImage,
    // It declares more pixels than kMaximumPixelCount; refused before anything was allocated.
    tooManyPixels,
    // The data ends early or is corrupt; the image holds what could be read.
    damaged,
};

// The image a decoder produced and what went wrong, if anything: without an image the problem
// says why; with one, `damaged` means parts of it were filled in by the decoder.
struct DecodeOutcome {
    std::optional<QImage> image;
    std::optional<DecodeProblem> problem;

    [[nodiscard]] static DecodeOutcome refused(DecodeProblem why) { return {std::nullopt, why}; }
    [[nodiscard]] bool isIntact() const { return image && !problem; }
};

// A file's image encoded again: the bytes, or why there are none. With neither, the decoded image
// could not be encoded.
struct Reencoded {
    std::optional<QByteArray> bytes;
    std::optional<DecodeProblem> problem;
};

} // namespace calipra::ImageCodec
