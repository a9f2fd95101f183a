/*
 * Adds up the image counts of the groups; the typed zero makes the running total a qsizetype.
 */
#include "CalipraKit/BulkImport/BulkImportPlan.h"

#include <numeric>

namespace calipra {

qsizetype BulkImportPlan::totalImages() const
{
    return std::accumulate(groups.cbegin(), groups.cend(), qsizetype{0},
                           [](qsizetype total, const Group& group) { return total + group.images.size(); });
}

} // namespace calipra
