// The engine's float functions: within one unit in the last place of the true value (the C library's
// double functions as the reference), the special values as the C library gives them, and the same bits
// on every platform (a hash of the results over fixed inputs, the same natively and in the browser build).

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/BitCast.h"
#include "platform/core/FloatMath.h"
#include "tests/support/FloatSpread.h"

namespace {

namespace fm = ef::math;

constexpr float kInf = std::numeric_limits<float>::infinity();

// How many floats lie between `a` and the double `reference` rounded to float (0: the same float).
std::int64_t ulpsFrom(float a, double reference) {
    const float b = static_cast<float>(reference);
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : 1 << 30;
    const auto ordered = [](float f) {
        const auto bits = static_cast<std::int64_t>(ef::bitCast<std::uint32_t>(f));
        return bits & 0x80000000 ? 0x80000000 - bits : bits;
    };
    const std::int64_t d = ordered(a) - ordered(b);
    return d < 0 ? -d : d;
}

using eftest::spread;

// Every 997th positive float below `limit` (by bit pattern), with its negative: all magnitudes.
std::vector<float> sweep(float limit) {
    std::vector<float> out;
    for (std::uint32_t bits = 1; bits < ef::bitCast<std::uint32_t>(limit); bits += 997) {
        const float f = ef::bitCast<float>(bits);
        out.push_back(f);
        out.push_back(-f);
    }
    return out;
}

struct Unary {
    const char* name;
    float (*ours)(float);
    double (*reference)(double);
    std::vector<float> inputs;
};

std::vector<Unary> unaryCases() {
    std::vector<float> angles = sweep(1.0e5f);
    const std::vector<float> wide = spread(-1000.0f, 1000.0f, 200001);
    angles.insert(angles.end(), wide.begin(), wide.end());
    return {
        {"sin", fm::sin, [](double x) { return std::sin(x); }, angles},
        {"cos", fm::cos, [](double x) { return std::cos(x); }, angles},
        {"tan", fm::tan, [](double x) { return std::tan(x); }, angles},
        {"asin", fm::asin, [](double x) { return std::asin(x); }, spread(-1.0f, 1.0f, 200001)},
        {"acos", fm::acos, [](double x) { return std::acos(x); }, spread(-1.0f, 1.0f, 200001)},
        {"atan", fm::atan, [](double x) { return std::atan(x); }, sweep(3.0e38f)},
        {"exp", fm::exp, [](double x) { return std::exp(x); }, spread(-103.0f, 88.7f, 400001)},
        {"log", fm::log, [](double x) { return std::log(x); }, sweep(3.0e38f)},
        {"exp2", fm::exp2, [](double x) { return std::exp2(x); }, spread(-149.0f, 127.9f, 400001)},
        {"log2", fm::log2, [](double x) { return std::log2(x); }, sweep(3.0e38f)},
    };
}

TEST(FloatMath, EachFunctionIsWithinOneUnitInTheLastPlace) {
    for (const Unary& f : unaryCases()) {
        std::int64_t worst = 0;
        float worstAt = 0.0f;
        for (const float x : f.inputs) {
            const std::int64_t ulps = ulpsFrom(f.ours(x), f.reference(x));
            if (ulps > worst) worst = ulps, worstAt = x;
        }
        EXPECT_LE(worst, 1) << f.name << " at " << worstAt;
    }
    std::int64_t worstAtan2 = 0, worstHypot = 0, worstPow = 0;
    for (const float y : spread(-50.0f, 50.0f, 401)) {
        for (const float x : spread(-50.0f, 50.0f, 401)) {
            worstAtan2 = std::max(worstAtan2, ulpsFrom(fm::atan2(y, x), std::atan2(double{y}, double{x})));
            worstHypot = std::max(worstHypot, ulpsFrom(fm::hypot(x, y), std::hypot(double{x}, double{y})));
        }
    }
    for (const float x : spread(0.001f, 100.0f, 501)) {
        for (const float y : spread(-15.0f, 15.0f, 301))
            worstPow = std::max(worstPow, ulpsFrom(fm::pow(x, y), std::pow(double{x}, double{y})));
    }
    EXPECT_LE(worstAtan2, 1);
    EXPECT_LE(worstHypot, 1);
    EXPECT_LE(worstPow, 1);
}

// sinCos shares one reduction between the two, and must still give the bits of sin and cos themselves:
// code that switches from one to the other plays the same game.
TEST(FloatMath, SinCosGivesTheBitsOfSinAndCos) {
    std::vector<float> angles = unaryCases().front().inputs;
    // and the angles the out-of-line path takes: beyond the exact reduction up to the largest floats,
    // the infinities and NaN
    for (std::uint32_t bits = ef::bitCast<std::uint32_t>(1.0e5f); bits < 0x7F800000u; bits += 997) {
        angles.push_back(ef::bitCast<float>(bits));
        angles.push_back(-ef::bitCast<float>(bits));
    }
    const float infinity = std::numeric_limits<float>::infinity();
    angles.insert(angles.end(), {infinity, -infinity, std::numeric_limits<float>::quiet_NaN()});
    int differing = 0;
    for (const float x : angles) {
        float s = 0.0f, c = 0.0f;
        fm::sinCos(x, s, c);
        differing += ef::bitCast<std::uint32_t>(s) != ef::bitCast<std::uint32_t>(fm::sin(x)) ||
                             ef::bitCast<std::uint32_t>(c) != ef::bitCast<std::uint32_t>(fm::cos(x))
                         ? 1
                         : 0;
    }
    EXPECT_EQ(differing, 0);
}

TEST(FloatMath, SpecialValuesAreTheCLibrarys) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        float ours;
        float c;
    } cases[] = {
        {"sin -0", fm::sin(-0.0f), std::sin(-0.0f)},
        {"tan -0", fm::tan(-0.0f), std::tan(-0.0f)},
        {"atan -0", fm::atan(-0.0f), std::atan(-0.0f)},
        {"asin -0", fm::asin(-0.0f), std::asin(-0.0f)},
        {"sin inf", fm::sin(kInf), std::sin(kInf)},
        {"cos 0", fm::cos(0.0f), 1.0f},
        {"asin 1", fm::asin(1.0f), std::asin(1.0f)},
        {"asin 1.5", fm::asin(1.5f), nan},
        {"acos -1", fm::acos(-1.0f), std::acos(-1.0f)},
        // pi/2 rounded to the nearest float, as glibc gives it (musl's atanf, the WebAssembly build's,
        // gives the float below).
        {"atan inf", fm::atan(kInf), 1.57079637f},
        {"atan2 +0 -0", fm::atan2(0.0f, -0.0f), std::atan2(0.0f, -0.0f)},
        {"atan2 -0 -0", fm::atan2(-0.0f, -0.0f), std::atan2(-0.0f, -0.0f)},
        {"atan2 -0 +0", fm::atan2(-0.0f, 0.0f), std::atan2(-0.0f, 0.0f)},
        {"atan2 inf -inf", fm::atan2(kInf, -kInf), std::atan2(kInf, -kInf)},
        {"atan2 1 0", fm::atan2(1.0f, 0.0f), std::atan2(1.0f, 0.0f)},
        {"hypot inf nan", fm::hypot(kInf, nan), kInf},
        {"hypot 3e38 3e38", fm::hypot(3e38f, 3e38f), kInf},
        {"hypot 1e-30 1e-30", fm::hypot(1e-30f, 1e-30f), std::hypot(1e-30f, 1e-30f)},
        {"exp 100", fm::exp(100.0f), kInf},
        {"exp -200", fm::exp(-200.0f), 0.0f},
        {"exp 0", fm::exp(0.0f), 1.0f},
        {"log 0", fm::log(0.0f), -kInf},
        {"log -1", fm::log(-1.0f), nan},
        {"log 1", fm::log(1.0f), 0.0f},
        {"log2 0", fm::log2(0.0f), -kInf},
        {"log2 -inf", fm::log2(-kInf), nan},
        {"log2 inf", fm::log2(kInf), kInf},
        {"log2 2^-149", fm::log2(0x1p-149f), -149.0f},
        {"exp2 128", fm::exp2(128.0f), kInf},
        {"exp2 -150", fm::exp2(-150.0f), 0.0f},
        {"exp2 -149", fm::exp2(-149.0f), 0x1p-149f},
        {"exp2 10", fm::exp2(10.0f), 1024.0f},
        {"pow -2 3", fm::pow(-2.0f, 3.0f), -8.0f},
        {"pow -2 0.5", fm::pow(-2.0f, 0.5f), nan},
        {"pow -0 -1", fm::pow(-0.0f, -1.0f), -kInf},
        {"pow 0 2", fm::pow(0.0f, 2.0f), 0.0f},
        {"pow 2 -inf", fm::pow(2.0f, -kInf), 0.0f},
        {"pow -1 inf", fm::pow(-1.0f, kInf), 1.0f},
        {"pow nan 0", fm::pow(nan, 0.0f), 1.0f},
        {"pow 10 40", fm::pow(10.0f, 40.0f), kInf},
        {"pow 2 10", fm::pow(2.0f, 10.0f), 1024.0f},
    };
    for (const auto& c : cases) {
        if (std::isnan(c.c)) {
            EXPECT_TRUE(std::isnan(c.ours)) << c.what;
        } else {
            EXPECT_EQ(ef::bitCast<std::uint32_t>(c.ours), ef::bitCast<std::uint32_t>(c.c))
                << c.what << ": " << c.ours << " against " << c.c;
        }
    }
    float s = 0.0f, c = 0.0f;
    fm::sinCos(2.5f, s, c);
    EXPECT_EQ(s, fm::sin(2.5f));
    EXPECT_EQ(c, fm::cos(2.5f));
}

// FNV-1a over the bits of every result: a change of one bit anywhere changes the hash.
struct BitHash {
    std::uint64_t value = 1469598103934665603ull;
    void add(float f) {
        std::uint32_t bits = ef::bitCast<std::uint32_t>(f);
        if (std::isnan(f)) bits = 0x7FC00000u;  // NaNs of any payload count as one
        for (int i = 0; i < 4; ++i) {
            value ^= (bits >> (8 * i)) & 0xFFu;
            value *= 1099511628211ull;
        }
    }
};

TEST(FloatMath, TheResultsAreTheSameBitsOnEveryPlatform) {
    // Recomputed with the function's change and the expected values replaced only when the change is
    // meant: these numbers are what a recording made on one platform relies on in another.
    const struct {
        const char* name;
        std::uint64_t expected;
    } expected[] = {
        {"sin", 14554790359562138667ull}, {"cos", 8948614418984654147ull},  {"tan", 17831775718853759444ull},
        {"asin", 651337434860269253ull},  {"acos", 1482333507194674197ull}, {"atan", 17037865817675358279ull},
        {"exp", 17644354121419613688ull}, {"log", 8633850611188493291ull},  {"exp2", 8787284374607977843ull},
        {"log2", 4032779687084514070ull},
    };
    const std::vector<Unary> cases = unaryCases();
    ASSERT_EQ(cases.size(), std::size(expected));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        BitHash hash;
        for (const float x : cases[i].inputs) hash.add(cases[i].ours(x));
        EXPECT_EQ(hash.value, expected[i].expected) << cases[i].name;
    }
    BitHash pairs;
    for (const float y : spread(-50.0f, 50.0f, 201)) {
        for (const float x : spread(-50.0f, 50.0f, 201)) {
            pairs.add(fm::atan2(y, x));
            pairs.add(fm::hypot(x, y));
            pairs.add(fm::pow(std::fabs(x) + 0.001f, y * 0.3f));
        }
    }
    EXPECT_EQ(pairs.value, 16943429944964500344ull) << "atan2, hypot, pow";
}

}  // namespace
