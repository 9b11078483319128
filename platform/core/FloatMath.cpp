#include "platform/core/FloatMath.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/core/BitCast.h"
#include "platform/core/FloatMathConstants.h"

// Only correctly rounded operations below (+ - * /, sqrt, fmod, comparisons, bit moves), all in double,
// and in the common case no branch that depends on the argument, so that a scattered stream of angles
// costs no mispredictions. The polynomials (FloatMathConstants.h) are minimax fits whose errors lie far
// below the float rounding at the end.

// The kernels shared by several functions are inlined into each: a call, and the results passed through
// memory, would cost as much as the work.
#define EF_MATH_INLINE [[gnu::always_inline]] inline

namespace ef::math {

namespace {

using namespace ef::math_constants;

// Beyond this the two-part reduction by π/2 loses exactness; larger angles go through fmod by 2π first.
// Below it, the reduced angle is within 2^-45 of its true value, relative (checked over every float).
constexpr double kExactReductionLimit = 524288.0;
// exp2 beyond ±126 may leave the float range, and its argument is then clamped to ±200: 2^±200 lies
// beyond every float either way and well within doubles.
constexpr double kExp2Reach = 200.0;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr double kLargestFloat = std::numeric_limits<float>::max();
// Adding 1.5·2^52 to a double below 2^51 in magnitude rounds it to an integer (ties to even), which then
// stands in the low bits of the sum (as 2^51 plus it: its low bits are the integer's modulo any power of
// two); taking 1.5·2^52 away again gives the integer as a double. 1.5·2^52/256 rounds to a multiple of
// 1/256 the same way (exp2's steps, kExp2Steps to the unit).
constexpr double kRoundingShift = 0x1.8p52;
constexpr std::uint64_t kExp2Steps = 256;
constexpr double kExp2StepShift = 0x1.8p52 / kExp2Steps;

std::uint64_t bitsOf(double v) {
    return ef::bitCast<std::uint64_t>(v);
}

// lead + c[0]·v + c[1]·v² + ... + c[N-1]·v^N, in pairs (lead + c[0]·v), (c[1] + c[2]·v), ... summed by
// powers of v² (Estrin's scheme): more of the products are independent of each other than by Horner's
// rule, so the chain of operations that wait for one another is shorter.
template <std::size_t N>
double series(double lead, const std::array<double, N>& c, double v) {
    static_assert(N == 2 || N == 3 || N == 4 || N == 6);
    const double v2 = v * v;
    const double first = lead + c[0] * v;
    if constexpr (N == 2) return first + v2 * c[1];
    if constexpr (N == 3) return first + v2 * (c[1] + c[2] * v);
    if constexpr (N == 4) return first + v2 * ((c[1] + c[2] * v) + v2 * c[3]);
    return (first + v2 * (c[1] + c[2] * v)) + (v2 * v2) * ((c[3] + c[4] * v) + v2 * c[5]);
}

// ---------------------------------------------------------------- sine and cosine

struct Reduced {
    double y;               // in [-π/4, π/4] (a hair beyond after the fmod of huge angles)
    std::uint64_t quarter;  // x = y + quarter·π/2, modulo 4 in the low bits
};

// x as y + n·π/2, for |x| ≤ kExactReductionLimit.
EF_MATH_INLINE Reduced reduceNear(double x) {
    const double shifted = x * kTwoOverPi + kRoundingShift;
    const double n = shifted - kRoundingShift;
    return {(x - n * kHalfPiHigh) - n * kHalfPiLow, bitsOf(shifted)};
}

// Whether the common path takes x: finite and within the exact reduction's reach, in one comparison of
// the bits without the sign (infinities and NaN lie above every finite float there), so that sin, cos,
// sinCos and tan test the argument once, and on the integer units rather than the floating-point ones.
bool nearAngle(float x) {
    constexpr std::uint32_t limit = ef::bitCast<std::uint32_t>(static_cast<float>(kExactReductionLimit));
    return (ef::bitCast<std::uint32_t>(x) & 0x7FFFFFFFu) <= limit;
}

// The reduction of an angle beyond nearAngle(): a huge one brought within ±2π by fmod first, or nothing
// for infinities and NaN (whose sine and cosine are NaN). Out of line, so that the common case makes no
// call and keeps no frame.
[[gnu::noinline, gnu::cold]] std::optional<Reduced> reducedFar(float x) {
    if (!std::isfinite(x)) return std::nullopt;
    return reduceNear(std::fmod(static_cast<double>(x), 2 * kPi));
}

// sin(y + q·π/2) = (y·a + b)·(1 + z·P(z)) with z = y², P the sine's polynomial for an even q and the
// cosine's for an odd one (sin y = y·(1 + z·S(z)), cos y = 1 + z·C(z)): the rows of (a, b) by q mod 4 (cos x
// is sin(x + π/2): the row after). The zeros are of the sign that leaves the sine of x = -0 as -0.
struct SineRow {
    double a, b;
};
constexpr std::array<SineRow, 4> kSineRows{{{1.0, -0.0}, {0.0, 1.0}, {-1.0, -0.0}, {0.0, -1.0}}};
constexpr std::array<std::array<double, 4>, 2> kQuarterTerms{kSinTerms, kCosTerms};

// sin(y + q·π/2) for |y| ≤ π/4.
double turnedSine(double y, std::uint64_t quarter) {
    const double z = y * y;
    const SineRow& row = kSineRows[quarter & 3];
    return (y * row.a + row.b) * series(1.0, kQuarterTerms[quarter & 1], z);
}

struct SineAndCosine {
    double sine, cosine;
};

// series(1, kSinTerms, z) and series(1, kCosTerms, z) side by side, which the compiler does two at a time
// (the same operations, in the same order: the same bits).
using Lanes = std::array<double, 2>;
EF_MATH_INLINE Lanes sinCosSeries(double z) {
    Lanes out{};
    for (std::size_t i = 0; i < 2; ++i) out[i] = series(1.0, kQuarterTerms[i], z);
    return out;
}

// sin(y + q·π/2) and cos(y + q·π/2) are ±sin y and ±cos y, swapped for an odd q. Swapped and signed in
// the bits (exact, so the sine is the bits sin() gives), with no branch on the quarter and no trip through
// memory: the sine is negative when bit 1 of q is set, the cosine when bits 0 and 1 of q differ.
EF_MATH_INLINE SineAndCosine turnedSinCos(const Reduced& r) {
    const Lanes series = sinCosSeries(r.y * r.y);
    const std::uint64_t sine = bitsOf(r.y * series[0]), cosine = bitsOf(series[1]);
    const std::uint64_t swap = (sine ^ cosine) & (0 - (r.quarter & 1));
    const std::uint64_t q = r.quarter << 62;  // bits 1 and 0 of the quarter at bits 63 and 62
    const std::uint64_t sineSign = q & (1ull << 63), cosineSign = (q ^ (q << 1)) & (1ull << 63);
    return {ef::bitCast<double>(sine ^ swap ^ sineSign), ef::bitCast<double>(cosine ^ swap ^ cosineSign)};
}

// sinCos's ending: sin y and cos y rounded to float first, both in one conversion, then swapped and signed
// by the quarter in the 64 bits of the pair (rounding to nearest commutes with both, so these are the
// bits of turnedSinCos() rounded). Float lanes: the sine in the low half, the cosine in the high half.
EF_MATH_INLINE std::uint64_t turnedSinCosFloats(const Reduced& r) {
    const Lanes series = sinCosSeries(r.y * r.y);
    const Lanes scale{r.y, 1.0};
    std::array<float, 2> rounded{};
    for (std::size_t i = 0; i < 2; ++i) rounded[i] = static_cast<float>(scale[i] * series[i]);
    const std::uint64_t pair =
        std::rotl(ef::bitCast<std::uint64_t>(rounded), static_cast<int>(32 * (r.quarter & 1)));
    const std::uint64_t sineSign = (r.quarter & 2) << 30;                         // bit 31
    const std::uint64_t cosineSign = ((r.quarter ^ (r.quarter >> 1)) & 1) << 63;  // bit 63
    return pair ^ sineSign ^ cosineSign;
}

// ---------------------------------------------------------------- arc sine and arc tangent

// atan u = u·(1 + z·A(z)) with z = u², for |u| ≤ 0.2.
double atanKernel(double u) {
    return u * series(1.0, kAtanTerms, u * u);
}

// The angle of (ax, ay) in [0, π/2] for finite ax, ay ≥ 0, not both zero: the nearest of the angles kπ/8
// plus the arc tangent of what is left, tan(angle - kπ/8) = (ay cos - ax sin) / (ay sin + ax cos), within
// ±tan(π/16). One division, whatever the octant.
EF_MATH_INLINE double firstQuadrantAngle(double ay, double ax) {
    const std::size_t k = static_cast<std::size_t>(ay > kOctantBounds[0] * ax) +
                          static_cast<std::size_t>(ay > kOctantBounds[1] * ax) +
                          static_cast<std::size_t>(ay > kOctantBounds[2] * ax) +
                          static_cast<std::size_t>(ay > kOctantBounds[3] * ax);
    const double c = kOctantCosines[k], s = kOctantSines[k];
    return kOctantAngles[k] + atanKernel((ay * c - ax * s) / (ay * s + ax * c));
}

// The arc sine and cosine as a + b·p from p = asin s, s = √z ≥ 0: z = x² while |x| ≤ 1/2 (s = |x|), beyond
// that z = (1-|x|)/2, s the sine of half the angle from ±π/2 (asin |x| = π/2 - 2 asin s, acos x = 2 asin s
// for x > 0 and π - 2 asin s below). The smaller of the two is the one wanted, on either side of 1/2. The
// rows: near, near (x < 0), far, far (x < 0); asin(-0) is -0 + -1·0.
struct ArcRow {
    double a, b;
};
constexpr std::array<ArcRow, 4> kAsinRows{{{0.0, 1.0}, {-0.0, -1.0}, {kHalfPi, -2.0}, {-kHalfPi, 2.0}}};
constexpr std::array<ArcRow, 4> kAcosRows{{{kHalfPi, -1.0}, {kHalfPi, 1.0}, {0.0, 2.0}, {kPi, -2.0}}};

// For x within [-1, 1]; asin s = s·(1 + z·A(z)) with z = s² (and √(x²) is |x| exactly for a float x).
EF_MATH_INLINE double arcOf(double x, const std::array<ArcRow, 4>& rows) {
    const double ax = std::fabs(x);
    const double z = std::min(ax * ax, (1.0 - ax) * 0.5);
    const double s = std::sqrt(z);
    const double p = s * series(1.0, kAsinTerms, z);
    const ArcRow& row = rows[(ax > 0.5 ? 2 : 0) + (std::signbit(x) ? 1 : 0)];
    return row.a + row.b * p;
}

// ---------------------------------------------------------------- logarithm and exponential

// The logarithm of a positive, normal, finite float x from its bits: x = 2^k·m with m in
// [1 - 1/256, 2 - 1/256) near c = 1 + i/128, and log x = k·log 2 + log c + log(1 + r) with r = m/c - 1,
// |r| ≤ 1/256 (m/c as m times 1/c in double, the table's log c being that of the rounded inverse). In
// base 2 (`natural` false) or e.
EF_MATH_INLINE double logOfNormal(std::uint32_t bits, bool natural) {
    // Half a table step (1/256 of the mantissa) up: the table's index is then the nearest centre's, and
    // the mantissas just below 2 belong to the next power of two, with c = 1.
    const std::uint32_t shifted = bits + (1u << 15);
    const int k = static_cast<int>(shifted >> 23) - 127;
    const std::size_t i = (shifted >> 16) & 127u;
    // m = x / 2^k as a double: x's bits less its rounded exponent field (2^k's, biased by 127; negative
    // when the mantissa rounded up into the next power of two), moved into a double's place and given the
    // exponent of 1 there. Modulo 2^64 that is m's double, and it waits for one step fewer than k does.
    const std::uint64_t mantissa = std::uint64_t{bits} - std::uint64_t{shifted & 0xFF800000u};
    const double m = ef::bitCast<double>((mantissa << 29) + (std::uint64_t{1023} << 52));
    const double r = m * kLogInverses[i] - 1.0;
    if (natural) return series(static_cast<double>(k) * kLn2 + kLnOfCentres[i], kLnTerms, r);
    return series(static_cast<double>(k) + kLog2OfCentres[i], kLog2Terms, r);
}

// The same for any finite float x > 0.
double logOf(float x, bool natural) {
    if (x >= std::numeric_limits<float>::min()) return logOfNormal(ef::bitCast<std::uint32_t>(x), natural);
    // subnormal: scaled into the normal range exactly
    const double scaled = logOfNormal(ef::bitCast<std::uint32_t>(x * 0x1p23f), natural);
    return scaled - (natural ? 23.0 * kLn2 : 23.0);
}

// t + kExp2StepShift, whose low bits hold the nearest multiple of 1/256 to t (for |t| < 2^43).
double exp2StepsOf(double t) {
    return t + kExp2StepShift;
}

// 2^t in double for |t| ≤ 200, from t and exp2StepsOf(t): 2^(n/256)·2^f with n/256 the nearest multiple
// of 1/256 and |f| ≤ 1/512, 2^(n/256) from the table with the whole power of two put into its exponent's
// bits.
EF_MATH_INLINE double exp2Of(double t, double shifted) {
    const double f = t - (shifted - kExp2StepShift);  // exact
    const std::uint64_t n = bitsOf(shifted);
    // n = 256·w + j with 0 ≤ j < 256: the low 52 bits of `shifted` are 2^51 + n, so its bits less j, moved
    // up by 44, are w·2^52 modulo 2^64 (the exponent and the 2^51 fall off the top); added to the bits of
    // 2^(j/256), that puts w into its exponent, which multiplies it by 2^w.
    const std::uint64_t j = n & (kExp2Steps - 1);
    const double power = ef::bitCast<double>(bitsOf(kExp2Fractions[j]) + ((n - j) << 44));
    return power * series(1.0, kExp2Terms, f);
}

EF_MATH_INLINE double exp2Of(double t) {
    return exp2Of(t, exp2StepsOf(t));
}

// Whether t, from its exp2StepsOf(), rounds to within ±(126 - 1/256) in steps of 1/256, so that 2^t is
// safely a normal float. An integer test of bits the exponential needs anyway: NaN and |t| ≥ 2^43 have
// other exponent bits and fail it.
constexpr std::uint64_t kSafeSteps = kExp2Steps * 126 - 1;
bool withinSafeReach(double shifted) {
    return bitsOf(shifted) - (bitsOf(kExp2StepShift) - kSafeSteps) <= 2 * kSafeSteps;
}

// `value` rounded to float; beyond the float range, infinity (a plain conversion would be undefined there).
float toFloat(double value) {
    if (value > kLargestFloat) return kInfinity;
    if (value < -kLargestFloat) return -kInfinity;
    return static_cast<float>(value);
}

// 2^t as a float for any t but NaN.
EF_MATH_INLINE float exp2ToFloat(double t) {
    const double shifted = exp2StepsOf(t);
    if (withinSafeReach(shifted)) [[likely]]
        return static_cast<float>(exp2Of(t, shifted));
    return toFloat(exp2Of(std::clamp(t, -kExp2Reach, kExp2Reach)));
}

// Every float from 2^23 up is a whole number, and every one from 2^24 up an even one.
bool isInteger(float y) {
    const double d = y;
    return std::fabs(y) >= 0x1p23f || (d + kRoundingShift) - kRoundingShift == d;
}

bool isOddInteger(float y) {
    return std::fabs(y) < 0x1p24f && isInteger(y) && !isInteger(y * 0.5f);
}

// The logarithm of the values that are not positive normal floats.
float logOfUnusual(float x, bool natural) {
    if (x > 0.0f && x < kInfinity) return static_cast<float>(logOf(x, natural));  // subnormal
    if (x == 0.0f) return -kInfinity;
    return x == kInfinity ? x : kNaN;
}

// Whether `bits` are those of a positive, normal, finite float.
bool positiveNormal(std::uint32_t bits) {
    return bits - 0x00800000u < 0x7F000000u;
}

// pow for x not positive, normal and finite, or y zero, infinite or NaN.
[[gnu::noinline]] float powOfUnusual(float x, float y) {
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
    if (std::signbit(x) && !isInteger(y)) return kNaN;  // a negative x to a fractional power
    const float magnitude = exp2ToFloat(static_cast<double>(y) * logOf(ax, false));
    return negativeResult ? -magnitude : magnitude;
}

// sin, cos, sinCos and tan beyond nearAngle(), out of line: the common path then keeps no frame.
[[gnu::noinline, gnu::cold]] float sinFar(float x) {
    const std::optional<Reduced> r = reducedFar(x);
    return r ? static_cast<float>(turnedSine(r->y, r->quarter)) : kNaN;
}

[[gnu::noinline, gnu::cold]] float cosFar(float x) {
    const std::optional<Reduced> r = reducedFar(x);
    return r ? static_cast<float>(turnedSine(r->y, r->quarter + 1)) : kNaN;
}

[[gnu::noinline, gnu::cold]] void sinCosFar(float x, float& sine, float& cosine) {
    const std::optional<Reduced> r = reducedFar(x);
    if (!r) {
        sine = cosine = kNaN;
        return;
    }
    const SineAndCosine both = turnedSinCos(*r);
    sine = static_cast<float>(both.sine);
    cosine = static_cast<float>(both.cosine);
}

EF_MATH_INLINE float tangent(const Reduced& r) {
    const SineAndCosine both = turnedSinCos(r);
    return toFloat(both.sine / both.cosine);
}

[[gnu::noinline, gnu::cold]] float tanFar(float x) {
    const std::optional<Reduced> r = reducedFar(x);
    return r ? tangent(*r) : kNaN;
}

// pow for a positive, normal, finite x whose t = y·log2 x lies beyond exp2's safe reach (or is NaN).
[[gnu::noinline]] float powBeyondReach(float x, float y, double t) {
    const std::uint32_t twiceY = ef::bitCast<std::uint32_t>(y) << 1;  // without the sign
    if (twiceY - 1u >= 0xFEFFFFFFu) return powOfUnusual(x, y);        // y zero, infinite or NaN
    return exp2ToFloat(t);
}

}  // namespace

float sin(float x) {
    if (!nearAngle(x)) [[unlikely]]
        return sinFar(x);
    const Reduced r = reduceNear(x);
    return static_cast<float>(turnedSine(r.y, r.quarter));
}

float cos(float x) {
    if (!nearAngle(x)) [[unlikely]]
        return cosFar(x);
    const Reduced r = reduceNear(x);
    return static_cast<float>(turnedSine(r.y, r.quarter + 1));
}

void sinCos(float x, float& sine, float& cosine) {
    if (!nearAngle(x)) [[unlikely]]
        return sinCosFar(x, sine, cosine);
    const std::uint64_t pair = turnedSinCosFloats(reduceNear(x));
    sine = ef::bitCast<float>(static_cast<std::uint32_t>(pair));
    cosine = ef::bitCast<float>(static_cast<std::uint32_t>(pair >> 32));
}

float tan(float x) {
    if (!nearAngle(x)) [[unlikely]]
        return tanFar(x);
    return tangent(reduceNear(x));
}

float asin(float x) {
    if (!(std::fabs(x) <= 1.0f)) return kNaN;
    return static_cast<float>(arcOf(x, kAsinRows));
}

float acos(float x) {
    if (!(std::fabs(x) <= 1.0f)) return kNaN;
    return static_cast<float>(arcOf(x, kAcosRows));
}

float atan(float x) {
    if (std::isnan(x)) return x;
    const double ax = std::fabs(static_cast<double>(x));
    const double angle = std::isinf(x) ? kHalfPi : firstQuadrantAngle(ax, 1.0);
    return static_cast<float>(std::copysign(angle, static_cast<double>(x)));
}

float atan2(float y, float x) {
    const double ax = std::fabs(static_cast<double>(x)), ay = std::fabs(static_cast<double>(y));
    const double sum = ax + ay;
    double angle = 0.0;
    if (sum > 0.0 && sum < std::numeric_limits<double>::infinity()) {
        angle = firstQuadrantAngle(ay, ax);
    } else if (std::isnan(sum)) {
        return kNaN;
    } else if (std::isinf(ax) && std::isinf(ay)) {
        angle = kPi / 4;
    } else if (std::isinf(ay)) {
        angle = kHalfPi;
    }  // else both zero, or x infinite and y finite: 0 before the quadrant
    if (std::signbit(x)) angle = kPi - angle;
    return static_cast<float>(std::copysign(angle, static_cast<double>(y)));
}

float hypot(float x, float y) {
    if (std::isinf(x) || std::isinf(y)) return kInfinity;
    const double dx = x, dy = y;  // squares of floats are exact in double, and cannot overflow it
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

float exp(float x) {
    if (std::isnan(x)) return x;
    return exp2ToFloat(static_cast<double>(x) * kLog2OfE);
}

float exp2(float x) {
    if (std::isnan(x)) return x;
    return exp2ToFloat(x);
}

float log(float x) {
    const std::uint32_t bits = ef::bitCast<std::uint32_t>(x);
    if (positiveNormal(bits)) return static_cast<float>(logOfNormal(bits, true));
    return logOfUnusual(x, true);
}

float log2(float x) {
    const std::uint32_t bits = ef::bitCast<std::uint32_t>(x);
    if (positiveNormal(bits)) return static_cast<float>(logOfNormal(bits, false));
    return logOfUnusual(x, false);
}

float pow(float x, float y) {
    const std::uint32_t bits = ef::bitCast<std::uint32_t>(x);
    if (!positiveNormal(bits)) [[unlikely]]
        return powOfUnusual(x, y);
    // For a positive, normal, finite x, one test of t serves y as well: a y of zero gives t = 0 and the
    // exact 1 from exp2, and an infinite or NaN y an infinite or NaN t, which fails it.
    const double t = static_cast<double>(y) * logOfNormal(bits, false);
    const double shifted = exp2StepsOf(t);
    if (withinSafeReach(shifted)) [[likely]]
        return static_cast<float>(exp2Of(t, shifted));
    return powBeyondReach(x, y, t);
}

}  // namespace ef::math
