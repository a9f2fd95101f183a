/*
 * Turns each slot's photo into a numbered JPEG in one folder. Worker threads load, encode and
 * write one slot at a time, and report an outcome instead of throwing. The calling thread waits
 * for them all, then turns the outcomes into an exception or a single result.
 */
#include "Calipra/Export/SubmissionImages.h"

#include "Calipra/Export/ExportImageFile.h"
#include "Calipra/Export/SlotImages.h"
#include "CalipraKit/Batch/BatchExporter.h"
#include "CalipraKit/Codec/ImageCodec.h"
#include "CalipraKit/Files/FileAccess.h"

#include <QColorSpace>
#include <QDir>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <exception>

namespace calipra::SubmissionImages {

QString fileName(const QString& code, const QString& stage, ABOSlot slot)
{
    // The index counts from zero, so the third slot becomes 03; two digits keep 10 sorted after
    // 09.
    const auto number = ABOSlots::allCases().indexOf(slot) + 1;
    return BatchExporter::baseName(code, stage) + QLatin1Char('_')
           + QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')) + QLatin1Char('_') + rawValue(slot)
           + QStringLiteral(".jpg");
}

std::optional<QByteArray> jpeg(const QImage& image)
{
    QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    // Pixels must be converted while their profile is still attached, because clearing it
    // afterwards changes only the tag. An image with no valid profile keeps its values as they
    // are.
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
    // Each slot's outcome: written, not written, or what stopped it, rethrown once all are done.
    struct Written {
        bool written = false;
        std::exception_ptr failure;
    };
    const auto outcomes
        = QtConcurrent::blockingMapped<QList<Written>>(SlotImages::loadPool(), slots, [&](ABOSlot slot) {
              // Catching here keeps one slot's failure from cancelling the slots not yet started.
              try {
                  const std::optional<QImage> photo = photos(slot);
                  // A missing photo, a null image and a failed encoding all end as an empty file,
                  // reported as not written.
                  const std::optional<QByteArray> file = photo && !photo->isNull() ? jpeg(*photo) : std::nullopt;
                  if (!file)
                      return Written{};
                  FileAccess::writeAtomically(destination.filePath(fileName(code, stage, slot)), *file);
                  return Written{true, nullptr};
              } catch (...) {
                  return Written{false, std::current_exception()};
              }
          });
    // Outcomes keep the order of slots, so the exception rethrown is the first by slot, not by
    // time. It takes precedence over a false result from another slot.
    for (const Written& outcome : outcomes) {
        if (outcome.failure)
            std::rethrow_exception(outcome.failure);
    }
    // An empty slot list gives true.
    return std::all_of(outcomes.cbegin(), outcomes.cend(), [](const Written& one) { return one.written; });
}

} // namespace calipra::SubmissionImages
