#pragma once

#include "Calipra/App/Outcome.h"
#include "Calipra/Export/DrawnBox.h"
#include "CalipraKit/Records/PhotoRecord.h"

#include <QImage>
#include <QString>

#include <optional>

// The image of a photo that goes into an export: the finished photo with its annotations, eye
// bars over every face when asked. Pure; any thread.
namespace calipra::ExportImages {

// The photo as exported; none when the file cannot be read. With a drawn box, the photo is
// decoded no larger than drawing it there needs and resampled to the size it is drawn at; its eye
// bars are found and drawn at that size.
[[nodiscard]] std::optional<QImage> forExport(const QString& storedPath, const PhotoRecord& photo, bool anonymise,
                                              std::optional<DrawnBox> drawnBox = std::nullopt);

// The failure to report before exporting when photos must go out with eye bars and the face model
// that finds the eyes is missing: they would go out showing every eye. None otherwise.
[[nodiscard]] std::optional<Outcome> refuseWithoutFaceModel(bool anonymise);

} // namespace calipra::ExportImages
