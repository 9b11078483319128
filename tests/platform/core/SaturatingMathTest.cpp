// Whole-number arithmetic held to the int range, at both limits.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/core/SaturatingMath.h"

namespace {

// Compares saturatingAdd and saturated with expected results just inside, on and past each int
// limit, and for ordinary values that must come through unchanged.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(SaturatingMath, SumsStopAtTheLimitsInsteadOfWrapping) {
    struct Case {
        int a;
        // 64 bits wide, so a row can add an amount no int holds, such as four times kMin.
        std::int64_t b;
        int sum;
    };
    const Case cases[] = {
        {1, 2, 3},
        {kMax, 0, kMax},
        {kMax - 1, 1, kMax},
        {kMax, 1, kMax},
        {kMax, kMax, kMax},
        {kMin, 0, kMin},
        {kMin + 1, -1, kMin},
        {kMin, -1, kMin},
        {kMin, std::int64_t{kMin} * 4, kMin},
        {kMax, std::int64_t{kMin}, -1},
        {-5, 3, -2},
    };
    for (const Case& c : cases) EXPECT_EQ(ef::saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

TEST(SaturatingMath, WideValuesAreHeldToTheIntRange) {
    // Widened before adding, because kMax + 1 in int would overflow, which is undefined.
    EXPECT_EQ(ef::saturated(std::int64_t{kMax} + 1), kMax);
    EXPECT_EQ(ef::saturated(std::int64_t{kMin} - 1), kMin);
    // Merely keeping the low 32 bits would give 0 here and -1 for the maximum below.
    EXPECT_EQ(ef::saturated(std::numeric_limits<std::int64_t>::min()), kMin);
    EXPECT_EQ(ef::saturated(std::numeric_limits<std::int64_t>::max()), kMax);
    EXPECT_EQ(ef::saturated(-7), -7);
}

}  // namespace
