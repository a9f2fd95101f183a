/*
 * Compresses an image to JPEG in memory, in one go or in steps. Construction sets up libjpeg and
 * starts the file, encodeRowsAbove moves the row position forward, and finish writes the remaining
 * rows and closes the file. All three share one state object, whose `failed` flag, once set, turns
 * later steps into no-ops and leaves finish without a result.
 */
#include "CalipraKit/Codec/JpegEncoder.h"

#include "CalipraKit/Codec/internal/Libjpeg.h"

#include <QColorSpace>

#include <algorithm>

namespace calipra::ImageCodec {
namespace {

struct Layout {
    J_COLOR_SPACE colorSpace;
    int components;
};

// Pixel formats whose rows libjpeg can read straight from memory. The fourth byte is skipped, so
// transparency is lost, and premultiplied colours come out as if laid over black.
std::optional<Layout> readableLayout(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return Layout{Libjpeg::kNativeXrgb, 4};
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
        return Layout{JCS_EXT_RGBX, 4};
    case QImage::Format_RGB888:
        return Layout{JCS_RGB, 3};
    case QImage::Format_Grayscale8:
        return Layout{JCS_GRAYSCALE, 1};
    default:
        return std::nullopt;
    }
}

} // namespace

struct internal::JpegEncoderState {
    explicit JpegEncoderState(const QImage& image)
        : layout(readableLayout(image.format()))
    {
        if (!layout) {
            converted = image.convertToFormat(QImage::Format_RGB32);
            layout = readableLayout(converted.format());
        }
        // Without a conversion this points at the caller's own image, which then has to outlive
        // the encoder. A converted image is a copy taken now and does not follow later changes.
        source = converted.isNull() ? &image : &converted;
    }
    // Not copyable: `source` may point at this object's own `converted`, and libjpeg's struct
    // keeps pointers to its neighbours here.
    JpegEncoderState(const JpegEncoderState&) = delete;
    JpegEncoderState& operator=(const JpegEncoderState&) = delete;
    // Also works when libjpeg was never started, because `info` begins zeroed.
    ~JpegEncoderState() { jpeg_destroy_compress(&info); }

    QImage converted;
    const QImage* source = nullptr;
    std::optional<Layout> layout;
    jpeg_compress_struct info{};
    Libjpeg::ErrorExit errors;
    Libjpeg::ByteArrayDestination destination;
    bool failed = false;
};

namespace {

// The functions calling into libjpeg: a fatal error returns here through longjmp (see Libjpeg.h).

bool start(internal::JpegEncoderState& state, int quality, ChromaSampling sampling)
{
    // Each function sets its own return point, since jumping into a function that has already
    // returned is undefined.
    if (setjmp(state.errors.escape))
        return false;
    jpeg_create_compress(&state.info);
    // Has to follow the create call, which clears the struct and would wipe the destination.
    state.destination.attach(state.info);
    const QImage& image = *state.source;
    state.info.image_width = static_cast<JDIMENSION>(image.width());
    state.info.image_height = static_cast<JDIMENSION>(image.height());
    state.info.input_components = state.layout->components;
    state.info.in_color_space = state.layout->colorSpace;
    Libjpeg::startFile(state.info, quality, sampling, image.dotsPerMeterX(), image.dotsPerMeterY(),
                       image.colorSpace().iccProfile());
    return true;
}

bool writeRows(internal::JpegEncoderState& state, JDIMENSION end)
{
    if (setjmp(state.errors.escape))
        return false;
    // libjpeg's own row counter is the position, so a later call continues where the last one
    // stopped, and an `end` already passed writes nothing.
    while (state.info.next_scanline < end) {
        // libjpeg only reads the rows it is given.
        auto* row = const_cast<JSAMPROW>(state.source->constScanLine(static_cast<int>(state.info.next_scanline)));
        jpeg_write_scanlines(&state.info, &row, 1);
    }
    return true;
}

bool complete(internal::JpegEncoderState& state)
{
    if (setjmp(state.errors.escape))
        return false;
    jpeg_finish_compress(&state.info);
    return true;
}

} // namespace

JpegEncoder::JpegEncoder(const QImage& image, int quality, ChromaSampling sampling)
    : m_state(std::make_unique<internal::JpegEncoderState>(image))
{
    // Comes before start because creating the compressor can already fail, and it keeps the error
    // handler it finds.
    Libjpeg::install(m_state->errors, m_state->info);
    m_state->failed = m_state->source->isNull() || !start(*m_state, quality, sampling);
}

JpegEncoder::~JpegEncoder() = default;

void JpegEncoder::encodeRowsAbove(int row)
{
    if (m_state->failed)
        return;
    // `row` is exclusive: for a height of 100, 40 writes rows 0 to 39, 150 writes up to row 99 and
    // -5 writes none.
    const int end = std::clamp(row, 0, m_state->source->height());
    m_state->failed = !writeRows(*m_state, static_cast<JDIMENSION>(end));
}

std::optional<QByteArray> JpegEncoder::finish()
{
    // libjpeg treats finishing with rows still to come as a fatal error, so the rest is written
    // first.
    encodeRowsAbove(m_state->source->height());
    if (m_state->failed || !complete(*m_state))
        return std::nullopt;
    return m_state->destination.bytes;
}

} // namespace calipra::ImageCodec
