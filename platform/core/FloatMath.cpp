#include "platform/core/FloatMath.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "platform/core/BitCast.h"

// Only correctly rounded operations below (+ - * /, sqrt, fmod, comparisons, bit moves), all in double.
// The polynomials are truncated Taylor series, whose error (noted beside each) lies far below the float
// rounding at the end.

namespace ef::math {

namespace {

constexpr double kPi = 0x1.921fb54442d18p+1;
constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
// π/2 cut into three parts of 33 bits: n times a part is exact for n below 2^20.
constexpr double kHalfPi1 = 0x1.921fb544p+0;
constexpr double kHalfPi2 = 0x1.0b4611a6p-34;
constexpr double kHalfPi3 = 0x1.3198a2ep-69;
// Beyond this the three-part reduction loses exactness; larger angles go through fmod by 2π.
constexpr double kExactReductionLimit = 524288.0;
constexpr double kLn2 = 0x1.62e42fefa39efp-1;
// ln 2 in two parts: k times the first is exact for |k| below 2^17.
constexpr double kLn2High = 0x1.62e42feep-1;
constexpr double kLn2Low = 0x1.a39ef35793c76p-33;
constexpr double kSqrtHalf = 0x1.6a09e667f3bcdp-1;
constexpr double kSqrt3 = 0x1.bb67ae8584caap+0;
constexpr double kPiOver6 = 0x1.0c152382d7365p-1;
constexpr double kTanPiOver12 = 0x1.126145e9ecd56p-2;  // 2 - √3

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Adding and taking away 1.5·2^52 rounds a double below 2^51 to the nearest integer (ties to even) in two
// correctly rounded additions, without a call into the C library.
constexpr double kRoundingShift = 0x1.8p52;

double nearestInteger(double v) {
    return (v + kRoundingShift) - kRoundingShift;
}

// 2^k for -1022 ≤ k ≤ 1023, built from its bits.
double powerOfTwo(int k) {
    return ef::bitCast<double>(static_cast<std::uint64_t>(k + 1023) << 52);
}

// The Taylor coefficients of sin y / y and of cos y in powers of y²: ±1/n!.
constexpr std::array<double, 6> kSinTerms{1.0,         -1.0 / 6,     1.0 / 120,
                                          -1.0 / 5040, 1.0 / 362880, -1.0 / 39916800};
constexpr std::array<double, 7> kCosTerms{1.0,         -1.0 / 2,       1.0 / 24,       -1.0 / 720,
                                          1.0 / 40320, -1.0 / 3628800, 1.0 / 479001600};

// Σ terms[i]·z^i by Horner's rule.
template <std::size_t N>
double series(const std::array<double, N>& terms, double z) {
    double sum = terms.back();
    for (std::size_t i = N - 1; i-- > 0;) sum = terms[i] + z * sum;
    return sum;
}

// sin y for |y| ≤ π/4 (a little more after a reduction): terms to y^11 (the next is below 8e-12).
double sinKernel(double y) {
    return y * series(kSinTerms, y * y);
}

// cos y for |y| ≤ π/4: terms to y^12 (the next is below 5e-13).
double cosKernel(double y) {
    return series(kCosTerms, y * y);
}

// x as y + n·π/2 with |y| ≤ π/4 (a little more beyond the exact range); returns n mod 4.
int reduce(double x, double& y) {
    if (std::fabs(x) <= kPi / 4) {
        y = x;
        return 0;
    }
    if (std::fabs(x) > kExactReductionLimit) x = std::fmod(x, 2 * kPi);
    const double n = nearestInteger(x * kTwoOverPi);
    y = ((x - n * kHalfPi1) - n * kHalfPi2) - n * kHalfPi3;
    const auto quarter = static_cast<std::int64_t>(n);
    return static_cast<int>(quarter & 3);
}

// sine and cosine of x in double.
void sinCosOf(double x, double& sine, double& cosine) {
    double y = 0.0;
    const int quarter = reduce(x, y);
    const double s = sinKernel(y), c = cosKernel(y);
    switch (quarter) {
        case 0:
            sine = s, cosine = c;
            break;
        case 1:
            sine = c, cosine = -s;
            break;
        case 2:
            sine = -s, cosine = -c;
            break;
        default:
            sine = -c, cosine = s;
            break;
    }
}

// 1/k for the odd k from 3 up, with alternating signs for atan (−1/3, +1/5, ...) or without for atanh.
template <std::size_t N>
constexpr std::array<double, N> oddReciprocals(bool alternating) {
    std::array<double, N> table{};
    for (std::size_t i = 0; i < N; ++i) {
        const double k = 3.0 + 2.0 * static_cast<double>(i);
        table[i] = (alternating && i % 2 == 0 ? -1.0 : 1.0) / k;
    }
    return table;
}
constexpr auto kAtanTerms = oddReciprocals<8>(true);    // to u^17
constexpr auto kAtanhTerms = oddReciprocals<5>(false);  // to s^11

// atan u for |u| ≤ 2 - √3 (0.268): terms to u^17 (the next is below 1e-12).
double atanKernel(double u) {
    const double z = u * u;
    return u + u * z * series(kAtanTerms, z);
}

// atan t for t ≥ 0 in double.
inline double atanOfPositive(double t) {
    const bool beyondOne = t > 1.0;  // atan t = π/2 - atan(1/t)
    if (beyondOne) t = 1.0 / t;
    // Above tan(π/12): atan t = π/6 + atan of the angle's distance from π/6.
    const double a =
        t > kTanPiOver12 ? kPiOver6 + atanKernel((t * kSqrt3 - 1.0) / (kSqrt3 + t)) : atanKernel(t);
    return beyondOne ? kHalfPi - a : a;
}

double atanOf(double t) {
    return t < 0.0 ? -atanOfPositive(-t) : atanOfPositive(t);
}

// The angle of (x, y) in double, for finite or infinite values that are not both zero or both infinite.
double atan2Of(double y, double x) {
    const double ay = std::fabs(y), ax = std::fabs(x);
    double angle = ay <= ax ? atanOfPositive(ay / ax) : kHalfPi - atanOfPositive(ax / ay);
    if (std::signbit(x)) angle = kPi - angle;
    return std::signbit(y) ? -angle : angle;
}

// 2^(j/32) for j = 0..31, computed by the compiler: 2^(j/32) = e^(j·ln2/32) by its Taylor series to the
// 18th power (exact to the last bit of a double for arguments below ln 2).
constexpr std::array<double, 32> kExp2Fractions = [] {
    std::array<double, 32> table{};
    for (std::size_t j = 0; j < table.size(); ++j) {
        const double r = static_cast<double>(j) * (kLn2 / 32);
        double term = 1.0, sum = 1.0;
        for (int n = 1; n <= 18; ++n) {
            term *= r / n;
            sum += term;
        }
        table[j] = sum;
    }
    return table;
}();
constexpr double kThirtyTwoOverLn2 = 0x1.71547652b82fep+5;

// e^x in double for |x| ≤ 104: e^r · 2^(j/32) · 2^m with |r| ≤ ln2/64, terms to r^4 (the next is below
// 2e-12).
double expOf(double x) {
    const double k = nearestInteger(x * kThirtyTwoOverLn2);
    const double r = (x - k * (kLn2High / 32)) - k * (kLn2Low / 32);
    const auto steps = static_cast<std::int64_t>(k);
    const double poly = 1.0 + r * (1.0 + r * (1.0 / 2 + r * (1.0 / 6 + r * (1.0 / 24))));
    return poly * kExp2Fractions[static_cast<std::size_t>(steps & 31)] *
           powerOfTwo(static_cast<int>(steps >> 5));  // (arithmetic shift: floor division by 32)
}

// ln x in double for a finite float x > 0: k·ln2 + 2 atanh s with s = (m-1)/(m+1), m in [√½, √2),
// |s| ≤ 0.172, terms to s^11 (the next is below 1e-11).
double logOf(float x) {
    std::uint32_t bits = ef::bitCast<std::uint32_t>(x);
    int exponent = static_cast<int>(bits >> 23) - 127;
    if (exponent == -127) {  // subnormal: scale into the normal range first (exact)
        bits = ef::bitCast<std::uint32_t>(x * 0x1p23f);
        exponent = static_cast<int>(bits >> 23) - 127 - 23;
    }
    double m = ef::bitCast<float>((bits & 0x7FFFFFu) | 0x3F800000u);  // in [1, 2)
    if (m > 2.0 * kSqrtHalf) {
        m *= 0.5;
        ++exponent;
    }
    const double s = (m - 1.0) / (m + 1.0);
    const double z = s * s;
    return exponent * kLn2 + 2.0 * (s + s * z * series(kAtanhTerms, z));
}

// `value` rounded to float; beyond the float range, infinity (a plain conversion would be undefined there).
float toFloat(double value) {
    constexpr double kLargest = std::numeric_limits<float>::max();
    if (value > kLargest) return kInfinity;
    if (value < -kLargest) return -kInfinity;
    return static_cast<float>(value);
}

// Every float from 2^23 up is a whole number, and every one from 2^24 up an even one.
bool isInteger(float y) {
    return std::fabs(y) >= 0x1p23f || nearestInteger(y) == y;
}

bool isOddInteger(float y) {
    return std::fabs(y) < 0x1p24f && isInteger(y) && !isInteger(y * 0.5f);
}

}  // namespace

float sin(float x) {
    if (!std::isfinite(x)) return kNaN;
    if (x == 0.0f) return x;  // keeps the sign of a zero
    double y = 0.0;
    const int quarter = reduce(x, y);
    const double s = quarter & 1 ? cosKernel(y) : sinKernel(y);
    return static_cast<float>(quarter & 2 ? -s : s);
}

float cos(float x) {
    if (!std::isfinite(x)) return kNaN;
    double y = 0.0;
    const int quarter = reduce(x, y);
    const double c = quarter & 1 ? sinKernel(y) : cosKernel(y);
    return static_cast<float>((quarter + 1) & 2 ? -c : c);
}

void sinCos(float x, float& sine, float& cosine) {
    if (!std::isfinite(x)) {
        sine = cosine = kNaN;
        return;
    }
    if (x == 0.0f) {
        sine = x;
        cosine = 1.0f;
        return;
    }
    double s = 0.0, c = 0.0;
    sinCosOf(x, s, c);
    sine = static_cast<float>(s);
    cosine = static_cast<float>(c);
}

float tan(float x) {
    if (!std::isfinite(x)) return kNaN;
    if (x == 0.0f) return x;
    double s = 0.0, c = 0.0;
    sinCosOf(x, s, c);
    return toFloat(s / c);
}

// The half-angle forms keep atan's argument within -1..1 (no reciprocal), and acos near 1 exact.
float asin(float x) {
    if (!(std::fabs(x) <= 1.0f)) return kNaN;
    if (x == 0.0f) return x;
    const double d = x;
    return static_cast<float>(2.0 * atanOf(d / (1.0 + std::sqrt((1.0 - d) * (1.0 + d)))));
}

float acos(float x) {
    if (!(std::fabs(x) <= 1.0f)) return kNaN;
    const double d = x;
    if (d >= 0.0) return static_cast<float>(2.0 * atanOfPositive(std::sqrt((1.0 - d) / (1.0 + d))));
    return static_cast<float>(kPi - 2.0 * atanOfPositive(std::sqrt((1.0 + d) / (1.0 - d))));
}

float atan(float x) {
    if (std::isnan(x) || x == 0.0f) return x;
    if (std::isinf(x)) return static_cast<float>(x > 0 ? kHalfPi : -kHalfPi);
    return static_cast<float>(atanOf(x));
}

float atan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) return kNaN;
    if (y == 0.0f && x == 0.0f) return std::signbit(x) ? std::copysign(static_cast<float>(kPi), y) : y;
    if (std::isinf(x) && std::isinf(y)) {
        const double angle = std::signbit(x) ? 3 * kPi / 4 : kPi / 4;
        return static_cast<float>(std::signbit(y) ? -angle : angle);
    }
    return static_cast<float>(atan2Of(y, x));
}

float hypot(float x, float y) {
    if (std::isinf(x) || std::isinf(y)) return kInfinity;
    const double dx = x, dy = y;  // squares of floats are exact in double, and cannot overflow it
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

float exp(float x) {
    if (std::isnan(x)) return x;
    if (x > 89.0f) return kInfinity;
    if (x < -104.0f) return 0.0f;
    return toFloat(expOf(x));
}

float log(float x) {
    if (std::isnan(x) || x < 0.0f) return kNaN;
    if (x == 0.0f) return -kInfinity;
    if (std::isinf(x)) return x;
    return static_cast<float>(logOf(x));
}

float pow(float x, float y) {
    if (y == 0.0f || x == 1.0f) return 1.0f;
    if (std::isnan(x) || std::isnan(y)) return kNaN;
    const bool negativeResult = std::signbit(x) && isOddInteger(y);
    const float ax = std::fabs(x);
    if (std::isinf(y)) {
        if (ax == 1.0f) return 1.0f;
        return (ax > 1.0f) == (y > 0.0f) ? kInfinity : 0.0f;
    }
    if (ax == 0.0f || std::isinf(ax)) {
        const bool large = (ax == 0.0f) == (y < 0.0f);
        const float magnitude = large ? kInfinity : 0.0f;
        return negativeResult ? -magnitude : magnitude;
    }
    if (x < 0.0f && !isInteger(y)) return kNaN;
    const double power = static_cast<double>(y) * logOf(ax);
    float magnitude = 0.0f;
    if (power > 89.0) {
        magnitude = kInfinity;
    } else if (power >= -104.0) {
        magnitude = toFloat(expOf(power));
    }
    return negativeResult ? -magnitude : magnitude;
}

}  // namespace ef::math
