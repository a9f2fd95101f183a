#pragma once

#include <gtest/gtest.h>

#include <string>

namespace calipra {

// Names each row of a TEST_P table after the row's `name` field.
struct CaseName {
    template <typename Case> std::string operator()(const testing::TestParamInfo<Case>& row) const
    {
        return row.param.name;
    }
};

} // namespace calipra
