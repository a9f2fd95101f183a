#pragma once

#include "Calipra/Export/ImageProvider.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <optional>

// Images for a board submission: one JPEG per filled slot, the finished photo alone (no page,
// no branding), named so that a folder of them lists in the slots' order.
namespace calipra::SubmissionImages {

// <code>_<stage>_<NN>_<slot>.jpg, NN being the slot's place (01–12) in the series' order, so a
// view keeps its number whichever others are filled. The code and stage are made safe as file
// names, as a batch's are.
[[nodiscard]] QString fileName(const QString& code, const QString& stage, ABOSlot slot);

// The image as a JPEG in sRGB without a colour profile or any other metadata; none when it
// cannot be encoded.
[[nodiscard]] std::optional<QByteArray> jpeg(const QImage& image);

// Writes the image of every slot given into the folder, replacing files of the same names,
// several at a time on the export pool, each photo released once written. False when a photo
// cannot be read; the others are written all the same. Throws the first failure to write a file
// (FileSystemError), once the others are written.
[[nodiscard]] bool write(const QString& folder, const QString& code, const QString& stage, const QList<ABOSlot>& slots,
                         const ImageProvider& photos);

} // namespace calipra::SubmissionImages
