#pragma once

#include "Calipra/App/IntakeResult.h"
#include "Calipra/App/PhotoClassification.h"
#include "Calipra/App/PlacementPlan.h"
#include "CalipraKit/Records/Series.h"
#include "CalipraKit/Store/LibraryStore.h"

#include <QList>
#include <QStringList>

#include <optional>
#include <utility>

// What an import that classified its photos hands on from the classification: the scores to place
// them by, then the features of those it filed into slots, for the filed photos' features.
namespace calipra::ImportFeatures {

// One entry per classification, none for a photo that could not be read.
[[nodiscard]] QList<std::optional<SlotScores>> scores(const QList<std::optional<PhotoClassification>>& classified);

// The stored files of the placement's copies that `filed` holds in a slot, each with the features
// of the photo it was copied from (`classified` has one entry per path of `paths`).
[[nodiscard]] QList<std::pair<FiledPhoto, PhotoFeatures>>
filedInSlots(const Series& filed, const PlacementPlan& placement, const QList<IntakeResult>& copies,
             const QStringList& paths, const QList<std::optional<PhotoClassification>>& classified);

} // namespace calipra::ImportFeatures
