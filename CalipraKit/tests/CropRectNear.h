#pragma once

#include "CalipraKit/Records/CropRect.h"

#include <gtest/gtest.h>

namespace calipra {

// Crop rectangles computed by different routes agree up to rounding.
inline void expectNear(const CropRect& actual, const CropRect& expected)
{
    constexpr double tolerance = 1e-12;
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

} // namespace calipra
