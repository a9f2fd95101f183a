#pragma once

#include "Calipra/App/AutoCropSettings.h"
#include "Calipra/App/IntakeResult.h"
#include "Calipra/App/SlotClassifier.h"
#include "CalipraKit/Import/ImportService.h"
#include "CalipraKit/Records/PhotoRecord.h"

#include <QImage>
#include <QPointF>
#include <QString>

#include <optional>

// The steps of bringing one photo in, free of model state so that worker threads can run them.
namespace calipra::PhotoIntake {

// Photos are classified and searched for faces at this size: the detectors scale down to it anyway,
// so a larger decode would only cost time.
inline constexpr int kAnalysisPixelSize = 1024;

// The photo's slot scores and features, from one decode at the analysis size; none when the file
// cannot be read as an image.
[[nodiscard]] std::optional<PhotoClassification> classify(const QString& path, const SlotClassifier& classifier);

// Copies the photo into the library for the slot, or for the Unsorted tray without one, and gives a
// photographic slot its automatic crop when the settings ask for it. Throws as
// ImportService::importPhoto does.
[[nodiscard]] PhotoRecord copyIntoLibrary(const ImportService& importer, const QString& path,
                                          std::optional<ABOSlot> slot, const AutoCropSettings& settings);
// The same, with the reason instead of a throw when the library cannot take the photo.
[[nodiscard]] IntakeResult importRecord(const ImportService& importer, const QString& path, std::optional<ABOSlot> slot,
                                        const AutoCropSettings& settings);

// The crop of the stored photo at the target aspect, centred on the first face for extraoral slots
// and centred otherwise; the full frame when the file cannot be read.
[[nodiscard]] CropRect automaticCrop(const QString& storedPath, ABOSlot slot, double targetAspect);

// The centre of the first face the detector reports (not the largest), normalised with the origin
// at the top-left corner; none without a face.
[[nodiscard]] std::optional<QPointF> faceCentre(const QImage& image);

} // namespace calipra::PhotoIntake
