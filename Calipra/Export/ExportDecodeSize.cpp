/*
 * Chooses how far a photo may shrink while it is decoded, by trying one halving after another.
 */
#include "Calipra/Export/ExportDecodeSize.h"

namespace calipra::ExportDecodeSize {

int forPhoto(int storedLongSide, double neededLongSide)
{
    constexpr int kLargestReduction = 8; // the smallest scale JPEG decoders offer
    int reduction = 1;
    while (reduction < kLargestReduction) {
        // Rounded up. With 4000 stored and 900 needed, 2000 and 1000 pass, 500 does not, and the
        // result is 1000.
        const int halved = (storedLongSide + 2 * reduction - 1) / (2 * reduction);
        if (halved < neededLongSide)
            break;
        reduction *= 2;
    }
    return (storedLongSide + reduction - 1) / reduction;
}

} // namespace calipra::ExportDecodeSize
