#pragma once

#include "Calipra/App/IntakeResult.h"
#include "Calipra/App/PlacementCounts.h"
#include "Calipra/App/PlacementPlan.h"
#include "Calipra/Editing/SlotScores.h"
#include "CalipraKit/Records/PhotoRecord.h"
#include "CalipraKit/Records/Series.h"

#include <QList>
#include <QStringList>

#include <optional>

// Distributes a batch of photos over the free slots of a series by their slot scores.
namespace calipra::PhotoPlacement {

// `scores` holds one entry per path, none for a photo that could not be read. Every readable photo
// is paired with each slot of its scores that the series leaves empty and that scores at least
// kPlacingScore, so that a photo auto-sort is unsure of is left for the user; the pairs are taken highest
// score first as long as neither the photo nor the slot is taken yet. Of two equal scores, the one
// that stands further above its photo's next best free slot goes first; photos alike in that too
// keep their list order. Filled slots never receive a photo. With
// importSurplus, the readable photos left without a slot follow for the Unsorted tray.
[[nodiscard]] PlacementPlan plan(const QStringList& paths, const QList<std::optional<SlotScores>>& scores,
                                 const Series& series, bool importSurplus);

// Files the copied photos, one entry per import of the plan in its order, into the series. A photo
// whose slot has been filled since the plan was made goes to the Unsorted tray instead of replacing
// that photo. A photo that was not copied counts as unsaved when the library could not take it and
// as unreadable otherwise, so that no summary reports it as kept.
PlacementCounts file(Series& series, const PlacementPlan& placement, const QList<IntakeResult>& copies);

} // namespace calipra::PhotoPlacement
