#include "Calipra/Export/ExportDecodeSize.h"

#include <gtest/gtest.h>

namespace calipra {
namespace {

struct DecodeSizeCase {
    int stored;
    double needed;
    int decoded;
};

TEST(ExportDecodeSize, HalvesWhileThePhotoStillCoversTheNeed)
{
    const DecodeSizeCase cases[] = {
        {4000, 1008.67, 2000}, // a case-record box: half size, under twice the need
        {4000, 2000, 2000}, // exactly half still covers it
        {4000, 2001, 4000},    {4000, 400, 500}, // never below an eighth
        {4000, 10, 500},       {4031, 1000, 1008}, // odd sides round up, as the decoder does
        {800, 1008.67, 800}, // a small photo keeps its size
    };
    for (const DecodeSizeCase& c : cases) {
        const int decoded = ExportDecodeSize::forPhoto(c.stored, c.needed);
        EXPECT_EQ(decoded, c.decoded) << c.stored << " for " << c.needed;
        if (c.stored >= c.needed && c.needed * 8 >= c.stored) {
            EXPECT_GE(decoded, c.needed);
            EXPECT_LT(decoded, 2 * c.needed);
        }
    }
}

} // namespace
} // namespace calipra
