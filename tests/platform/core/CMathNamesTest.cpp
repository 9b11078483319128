// The C library's names of the float functions as the runners link them (platform/core/CMathNames.cpp):
// every call of sinf, atan2f, powf... in the program, a library's as well as ours, gives the engine's
// bits. The inputs are dense enough that the C libraries' own functions (glibc's and musl's) differ from
// the engine's on some of them: linked without the names, this test fails.

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/BitCast.h"
#include "platform/core/FloatMath.h"
#include "tests/support/FloatSpread.h"

namespace {

namespace fm = ef::math;

// Through pointers that the compiler cannot see through, so that each call goes to the linked function
// rather than to the compiler's own knowledge of it.
using Unary = float (*)(float);
using Binary = float (*)(float, float);
Unary volatile cSin = &::sinf, cCos = &::cosf, cTan = &::tanf, cAsin = &::asinf, cAcos = &::acosf,
               cAtan = &::atanf, cExp = &::expf, cExp2 = &::exp2f, cLog = &::logf, cLog2 = &::log2f;
Binary volatile cAtan2 = &::atan2f, cHypot = &::hypotf, cPow = &::powf;
void (*volatile cSinCos)(float, float*, float*) = &::sincosf;

using eftest::spread;

std::uint32_t bits(float f) {
    return std::isnan(f) ? 0x7FC00000u : ef::bitCast<std::uint32_t>(f);
}

TEST(CMathNames, EachNameGivesTheEnginesBits) {
    const struct {
        const char* name;
        Unary c;
        float (*ours)(float);
        std::vector<float> inputs;
    } unary[] = {
        {"sinf", cSin, fm::sin, spread(-100.0f, 100.0f, 100001)},
        {"cosf", cCos, fm::cos, spread(-100.0f, 100.0f, 100001)},
        {"tanf", cTan, fm::tan, spread(-100.0f, 100.0f, 100001)},
        {"asinf", cAsin, fm::asin, spread(-1.0f, 1.0f, 100001)},
        {"acosf", cAcos, fm::acos, spread(-1.0f, 1.0f, 100001)},
        {"atanf", cAtan, fm::atan, spread(-100.0f, 100.0f, 100001)},
        {"expf", cExp, fm::exp, spread(-100.0f, 88.0f, 100001)},
        {"exp2f", cExp2, fm::exp2, spread(-140.0f, 127.0f, 100001)},
        {"logf", cLog, fm::log, spread(1e-6f, 1e6f, 100001)},
        {"log2f", cLog2, fm::log2, spread(1e-6f, 1e6f, 100001)},
    };
    for (const auto& f : unary) {
        int differing = 0;
        for (const float x : f.inputs) differing += bits(f.c(x)) != bits(f.ours(x)) ? 1 : 0;
        EXPECT_EQ(differing, 0) << f.name;
    }
    const struct {
        const char* name;
        Binary c;
        float (*ours)(float, float);
    } binary[] = {{"atan2f", cAtan2, fm::atan2}, {"hypotf", cHypot, fm::hypot}, {"powf", cPow, fm::pow}};
    for (const auto& f : binary) {
        int differing = 0;
        for (const float y : spread(-30.0f, 30.0f, 301)) {
            for (const float x : spread(0.01f, 30.0f, 301))
                differing += bits(f.c(x, y)) != bits(f.ours(x, y)) ? 1 : 0;
        }
        EXPECT_EQ(differing, 0) << f.name;
    }
    int differing = 0;
    for (const float x : spread(-100.0f, 100.0f, 100001)) {
        float s = 0.0f, c = 0.0f, engineS = 0.0f, engineC = 0.0f;
        cSinCos(x, &s, &c);
        fm::sinCos(x, engineS, engineC);
        differing += bits(s) != bits(engineS) || bits(c) != bits(engineC) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0) << "sincosf";
}

}  // namespace
