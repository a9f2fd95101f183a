/*
 * Turns slot photos into JPEG files, one task per slot. Each task in write fetches its photo, has
 * jpeg convert and encode it, and saves it under the name built by fileName; the outcomes are
 * combined once all tasks are done.
 */
#include "Calipra/Export/SubmissionImages.h"

#include "Calipra/Export/ExportImageFile.h"
#include "Calipra/Export/SlotImages.h"
#include "CalipraKit/Batch/BatchExporter.h"
#include "CalipraKit/Codec/ImageCodec.h"

#include <QColorSpace>
#include <QDir>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>

namespace calipra::SubmissionImages {

QString fileName(const QString& code, const QString& stage, ABOSlot slot)
{
    // The third slot has index 2, so it gets number 3, written 03. The leading zero keeps 10 after
    // 09 when names are sorted as text.
    const auto number = ABOSlots::allCases().indexOf(slot) + 1;
    return BatchExporter::baseName(code, stage) + QLatin1Char('_')
           + QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')) + QLatin1Char('_') + rawValue(slot)
           + QStringLiteral(".jpg");
}

std::optional<QByteArray> jpeg(const QImage& image)
{
    QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    // An image without a valid colour space skips the conversion and keeps its pixel values.
    if (pixels.colorSpace().isValid() && pixels.colorSpace() != QColorSpace(QColorSpace::SRgb))
        pixels.convertToColorSpace(QColorSpace::SRgb);
    // Readers take a JPEG without a profile as sRGB; a profile would be one more thing to strip.
    pixels.setColorSpace(QColorSpace());
    return ImageCodec::encode(pixels, ImageCodec::ImageFormat::jpeg, ExportImageFile::kJpegQuality);
}

bool write(const QString& folder, const QString& code, const QString& stage, const QList<ABOSlot>& slots,
           const ImageProvider& photos)
{
    const QDir destination(folder);
    // photos is called from several pool threads at once, while the calling thread waits here.
    const auto written = QtConcurrent::blockingMapped<QList<bool>>(SlotImages::loadPool(), slots, [&](ABOSlot slot) {
        const std::optional<QImage> photo = photos(slot);
        const std::optional<QByteArray> file = photo && !photo->isNull() ? jpeg(*photo) : std::nullopt;
        return file && ImageCodec::writeFileAtomically(destination.filePath(fileName(code, stage, slot)), *file);
    });
    return std::all_of(written.cbegin(), written.cend(), [](bool one) { return one; });
}

} // namespace calipra::SubmissionImages
