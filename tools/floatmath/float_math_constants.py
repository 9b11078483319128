#!/usr/bin/env python3
"""Derives the polynomials and tables of platform/core/FloatMath.cpp and prints them as C++.

Each polynomial is the minimax fit of its kernel for the relative error of the function it serves, found
by the Remez exchange in 60-digit decimal arithmetic; its coefficients are then rounded to doubles and
the fit measured again as FloatMath.cpp evaluates it (in double, which Python's floats are, and in the
same order), against the true value in decimal. Nothing beyond the standard library: decimal for the
arithmetic, fractions to round exactly to double.

    tools/floatmath/float_math_constants.py          # the C++ constants, with each fit's error in bits
    tools/floatmath/float_math_constants.py --check  # only the errors

The printed block replaces the one between the "derived by" markers in FloatMath.cpp.
"""

import math
import sys
from decimal import Decimal, getcontext
from fractions import Fraction

getcontext().prec = 60
D = Decimal


# ---------------------------------------------------------------- functions in decimal

def pi():
    # Machin: pi = 16 atan(1/5) - 4 atan(1/239)
    def atan_inverse(n):
        x = D(1) / n
        x2 = x * x
        term, total, k = x, x, 1
        while True:
            term *= -x2
            step = term / (2 * k + 1)
            if abs(step) < D(10) ** -70:
                return total
            total += step
            k += 1

    return 16 * atan_inverse(5) - 4 * atan_inverse(239)


PI = pi()


def decimal_series(first, ratio):
    """Sum of a series whose (k+1)th term is the kth times ratio(k)."""
    term, total, k = first, first, 0
    while abs(term) > D(10) ** -70 * max(abs(total), D(10) ** -300):
        term *= ratio(k)
        total += term
        k += 1
    return total


def sin(x):
    return decimal_series(x, lambda k: -x * x / ((2 * k + 2) * (2 * k + 3)))


def cos(x):
    return decimal_series(D(1), lambda k: -x * x / ((2 * k + 1) * (2 * k + 2)))


def exp(x):
    return decimal_series(D(1), lambda k: x / (k + 1))


def atanh(x):
    total, power, k = D(0), x, 0
    while abs(power) > D(10) ** -70:
        total += power / (2 * k + 1)
        power *= x * x
        k += 1
    return total


def ln(x):
    """ln x for x > 0: halvings and doublings into [1/2, 2], then 2 atanh((x-1)/(x+1))."""
    k = 0
    while x > 2:
        x /= 2
        k += 1
    while x < D(1) / 2:
        x *= 2
        k -= 1
    return k * LN2 + 2 * atanh((x - 1) / (x + 1))


LN2 = 2 * atanh(D(1) / 3)


def atan(x):
    # atan x = 2 atan(x / (1 + sqrt(1 + x^2))) brings the argument below 0.42, then the alternating series
    x = x / (1 + (1 + x * x).sqrt())
    return 2 * decimal_series(x, lambda k: -x * x * (2 * k + 1) / (2 * k + 3))


def asin(x):
    return decimal_series(x, lambda k: x * x * (2 * k + 1) * (2 * k + 1) / ((2 * k + 2) * (2 * k + 3)))


# ---------------------------------------------------------------- the kernels
# Each: the function F fitted on [a, b], the weight W that turns an error of F into the relative error of
# what the kernel serves, the degree, and how FloatMath.cpp uses it.

def sin_f(z):  # (sin y / y - 1) / z with z = y^2
    return decimal_series(D(-1) / 6, lambda k: -z / ((2 * k + 4) * (2 * k + 5)))


def sin_w(z):  # sin y ~ y (1 + z P): an error e of P is y z e, relative z y / sin y
    y = z.sqrt()
    return z * y / sin(y) if z else D(0)


def cos_f(z):  # (cos y - 1) / z
    return decimal_series(D(-1) / 2, lambda k: -z / ((2 * k + 3) * (2 * k + 4)))


def cos_w(z):
    return z / cos(z.sqrt())


def atan_f(z):  # (atan u / u - 1) / z
    return decimal_series(D(-1) / 3, lambda k: -z * (2 * k + 3) / (2 * k + 5))


def atan_w(z):
    u = z.sqrt()
    return z * u / atan(u) if z else D(0)


def asin_f(z):  # (asin s / s - 1) / z
    return decimal_series(D(1) / 6, lambda k: z * (2 * k + 3) * (2 * k + 3) / ((2 * k + 4) * (2 * k + 5)))


def asin_w(z):
    s = z.sqrt()
    return z * s / asin(s) if z else D(0)


def log2_f(r):  # log2(1 + r) / r, by the series of ln(1 + r) / r
    return decimal_series(D(1), lambda k: -r * (k + 1) / (k + 2)) / LN2


def log2_w(r):  # log2(1 + r) ~ r P: relative error r e / log2(1 + r), the relative error of P
    return 1 / log2_f(r)


def exp2_f(f):  # (2^f - 1) / f = ln2 (1 + (f ln2)/2! + (f ln2)^2/3! + ...)
    return LN2 * decimal_series(D(1), lambda k: f * LN2 / (k + 2))


def exp2_w(f):  # 2^f ~ 1 + f P: the relative error of P, which bounds that of 2^f (by |f| ln 2)
    return 1 / exp2_f(f)


# ---------------------------------------------------------------- Remez

def solve(rows, rhs):
    """Gaussian elimination with partial pivoting, in decimal."""
    n = len(rhs)
    m = [row[:] + [v] for row, v in zip(rows, rhs)]
    for c in range(n):
        p = max(range(c, n), key=lambda r: abs(m[r][c]))
        m[c], m[p] = m[p], m[c]
        for r in range(c + 1, n):
            f = m[r][c] / m[c][c]
            for k in range(c, n + 1):
                m[r][k] -= f * m[c][k]
    x = [D(0)] * n
    for r in reversed(range(n)):
        x[r] = (m[r][n] - sum(m[r][k] * x[k] for k in range(r + 1, n))) / m[r][r]
    return x


def horner(coefficients, v):
    total = D(0)
    for c in reversed(coefficients):
        total = total * v + c
    return total


def remez(F, W, a, b, degree, grid=600):
    a, b = D(a), D(b)
    n = degree + 2
    ref = [(a + b) / 2 - (b - a) / 2 * cos(PI * i / (n - 1)) for i in range(n)]
    points = [a + (b - a) * i / grid for i in range(grid + 1)]
    values = {p: (F(p), W(p)) for p in points}

    def error(p, coefficients):
        f, w = values[p] if p in values else (F(p), W(p))
        return w * (horner(coefficients, p) - f)

    level = D(0)
    for _ in range(40):
        rows = [[x ** j for j in range(degree + 1)] + [D(-1) ** i / W(x) if W(x) else D(0)]
                for i, x in enumerate(ref)]
        *coefficients, level = solve(rows, [F(x) for x in ref])
        errors = [error(p, coefficients) for p in points]
        # the largest error of each run of one sign
        runs, start = [], 0
        for i in range(1, len(points) + 1):
            if i == len(points) or (errors[i] > 0) != (errors[start] > 0):
                best = max(range(start, i), key=lambda k: abs(errors[k]))
                runs.append(best)
                start = i
        while len(runs) > n:  # drop the smaller end
            if abs(errors[runs[0]]) < abs(errors[runs[-1]]):
                runs.pop(0)
            else:
                runs.pop()
        if len(runs) < n:
            break
        # each extremum refined between its grid neighbours by golden-section search
        refined = []
        for k in runs:
            lo, hi = points[max(k - 1, 0)], points[min(k + 1, grid)]
            g = (D(5).sqrt() - 1) / 2
            for _ in range(40):
                m1, m2 = hi - g * (hi - lo), lo + g * (hi - lo)
                if abs(error(m1, coefficients)) > abs(error(m2, coefficients)):
                    hi = m2
                else:
                    lo = m1
            refined.append((lo + hi) / 2)
        refined[0], refined[-1] = (a if runs[0] == 0 else refined[0]), (b if runs[-1] == grid else refined[-1])
        worst = max(abs(error(p, coefficients)) for p in refined)
        ref = refined
        if worst - abs(level) < abs(level) * D("1e-9"):
            break
    return coefficients, abs(level)


def to_double(v):
    return float(Fraction(v))  # correctly rounded


def series(lead, c, v):
    """lead + c0 v + c1 v^2 + ... in double exactly as FloatMath.cpp sums it: in pairs (lead + c0 v),
    (c1 + c2 v), ..., the pairs by powers of v^2 (Estrin's scheme)."""
    v2 = v * v
    first = lead + c[0] * v
    if len(c) == 2:
        return first + v2 * c[1]
    if len(c) == 3:
        return first + v2 * (c[1] + c[2] * v)
    if len(c) == 4:
        return first + v2 * ((c[1] + c[2] * v) + v2 * c[3])
    assert len(c) == 6
    return (first + v2 * (c[1] + c[2] * v)) + (v2 * v2) * ((c[3] + c[4] * v) + v2 * c[5])


def measured_bits(kernel, coefficients, samples=4000):
    """The worst relative error of the served function, as FloatMath.cpp evaluates it (double
    coefficients, double arithmetic), over its argument's range."""
    lo, hi = kernel["range"]
    worst = D(0)
    for i in range(samples + 1):
        v = to_double(lo + (hi - lo) * i / samples)
        exact = kernel["truth"](D(v))
        if exact != 0:
            worst = max(worst, abs((D(kernel["served"](coefficients, v)) - exact) / exact))
    return -math.log2(worst) if worst else 99.0


def odd_served(c, y):  # y (1 + z P(z)) with z = y^2: sin, atan, asin
    return y * series(1.0, c, y * y)


def even_served(c, y):  # 1 + z P(z) with z = y^2: cos
    return series(1.0, c, y * y)


def log_served(c, r):  # r P(r) as the sum of c0 r + c1 r^2 + ...
    return series(0.0, c, r)


def exp2_served(c, f):  # 1 + f P(f)
    return series(1.0, c, f)


QUARTER_PI = PI / 4
OCTANT_HALF = D("0.2")  # a little beyond tan(pi/16) = 0.19891


def ln_f(r):  # ln(1 + r) / r
    return log2_f(r) * LN2


def ln_w(r):
    return 1 / ln_f(r)


KERNELS = [
    # the fitted F of z (or r, f) on [a, b] with weight W and the degree of P; the served function, its
    # argument's range and its true value, for the measurement in double
    dict(name="kSinTerms", F=sin_f, W=sin_w, a=QUARTER_PI ** 2 * D("1e-4"), b=QUARTER_PI ** 2 * D("1.0001"),
         degree=3, served=odd_served, range=(D(0), QUARTER_PI * D("1.00005")), truth=sin,
         what="sin y = y (1 + z P(z)), z = y^2, |y| <= pi/4"),
    dict(name="kCosTerms", F=cos_f, W=cos_w, a=QUARTER_PI ** 2 * D("1e-4"), b=QUARTER_PI ** 2 * D("1.0001"),
         degree=3, served=even_served, range=(D(0), QUARTER_PI * D("1.00005")), truth=cos,
         what="cos y = 1 + z P(z), z = y^2, |y| <= pi/4"),
    dict(name="kAtanTerms", F=atan_f, W=atan_w, a=OCTANT_HALF ** 2 * D("1e-4"), b=OCTANT_HALF ** 2, degree=3,
         served=odd_served, range=(D(0), OCTANT_HALF), truth=atan,
         what="atan u = u (1 + z P(z)), z = u^2, |u| <= tan(pi/16) (0.199), with a margin"),
    dict(name="kAsinTerms", F=asin_f, W=asin_w, a=D("0.25e-4"), b=D("0.25"), degree=5,
         served=odd_served, range=(D(0), D("0.5")), truth=asin,
         what="asin s = s (1 + z P(z)), z = s^2, |s| <= 1/2"),
    dict(name="kLog2Terms", F=log2_f, W=log2_w, a=D(-1) / 256, b=D(1) / 256, degree=3,
         served=log_served, range=(D(-1) / 256, D(1) / 256), truth=lambda r: ln(1 + r) / LN2,
         what="log2(1 + r) = r P(r), |r| <= 1/256"),
    dict(name="kLnTerms", F=ln_f, W=ln_w, a=D(-1) / 256, b=D(1) / 256, degree=3,
         served=log_served, range=(D(-1) / 256, D(1) / 256), truth=lambda r: ln(1 + r),
         what="ln(1 + r) = r P(r), |r| <= 1/256"),
    dict(name="kExp2Terms", F=exp2_f, W=exp2_w, a=D(-1) / 512, b=D(1) / 512, degree=1,
         served=exp2_served, range=(D(-1) / 512, D(1) / 512), truth=lambda f: exp(f * LN2),
         what="2^f = 1 + f P(f), |f| <= 1/512 (P's own relative error, then that of 2^f)"),
]


def hex_double(v):
    return float.hex(v).replace("0x1.0000000000000p", "0x1p") if v else "0.0"


def print_array(name, values, comment, per_line=3):
    print(f"// {comment}")
    print(f"constexpr std::array<double, {len(values)}> {name}{{")
    lines = [", ".join(hex_double(v) for v in values[i:i + per_line]) for i in range(0, len(values), per_line)]
    print(",\n".join("    " + line for line in lines))
    print("};")


HEADER = """#pragma once
// The constants of FloatMath.cpp: polynomials, tables and parts of pi. Written by
// tools/floatmath/float_math_constants.py (then formatted); change that and run it again rather than
// edit this file:
//     tools/floatmath/float_math_constants.py > platform/core/FloatMathConstants.h
// Each polynomial P is the minimax fit for the relative error of what it serves; the errors noted are
// of the fit and of it evaluated in double as FloatMath.cpp does.

#include <array>

// For FloatMath.cpp alone: the constants have internal linkage, so that the code reaches the tables
// directly rather than through the addresses of shared symbols.
namespace ef::math_constants {
"""


def main():
    check_only = "--check" in sys.argv[1:]
    if not check_only:
        print(HEADER)
    for k in KERNELS:
        coefficients, level = remez(k["F"], k["W"], k["a"], k["b"], k["degree"])
        doubles = [to_double(c) for c in coefficients]
        bits = measured_bits(k, doubles)
        fitted = -math.log2(level)
        print(f"// {k['what']}:\n// relative error 2^-{fitted:.1f} (2^-{bits:.1f} as evaluated in double)", flush=True)
        if not check_only:
            print_array(k["name"], doubles, f"P's coefficients, lowest power first")

    if check_only:
        return
    def constant(name, value, comment):
        print(f"// {comment}")
        print(f"constexpr double {name} = {hex_double(value)};")

    constant("kPi", to_double(PI), "pi")
    constant("kHalfPi", to_double(PI / 2), "pi/2")
    constant("kTwoOverPi", to_double(2 / PI), "2/pi")
    # pi/2 as a part of 33 bits, whose product with any n below 2^20 is exact, and the rest
    high = Fraction(to_double(PI / 2))
    high = Fraction(math.floor(high * 2 ** 32), 2 ** 32)  # 33 significant bits: 1.x with 32 after the point
    constant("kHalfPiHigh", float(high), "pi/2 to 33 bits: n times it is exact for n below 2^20")
    constant("kHalfPiLow", to_double(PI / 2 - D(high.numerator) / high.denominator), "pi/2 less the above")
    constant("kLn2", to_double(LN2), "ln 2")
    constant("kLog2OfE", to_double(1 / LN2), "1/ln 2")
    # log2: 128 intervals of the mantissa m in [1 - 1/256, 2 - 1/256), each centred on c = 1 + i/128;
    # r = m / c - 1 as m * (1/c) - 1, and log2 m = log2 c + log2(1 + r). 1/c is rounded to double, so
    # the table gives log2 of its exact inverse.
    inverses, logs = [], []
    for i in range(128):
        c = 1 + Fraction(i, 128)
        inverse = to_double(1 / D(c.numerator) * c.denominator)
        inverses.append(inverse)
        logs.append(-ln(D(Fraction(inverse).numerator) / D(Fraction(inverse).denominator)))
    print_array("kLogInverses", inverses, "1/c for c = 1 + i/128, rounded to double")
    print_array("kLog2OfCentres", [to_double(v / LN2) for v in logs],
                "-log2 of each inverse above (log2 c, but for the inverse's rounding)")
    print_array("kLnOfCentres", [to_double(v) for v in logs], "-ln of each inverse above")
    # exp2: 2^(j/256)
    print_array("kExp2Fractions", [to_double(exp(LN2 * j / 256)) for j in range(256)], "2^(j/256)")
    # atan: the angles k pi/8 and their cosines and sines, and the boundaries tan((2k - 1) pi/16)
    print_array("kOctantAngles", [to_double(PI * k / 8) for k in range(5)], "k pi/8", per_line=3)
    # (0 and 1 exactly at either end, so that the first and the last octant divide y by x or x by y alone)
    cosines = [1.0] + [to_double(cos(PI * k / 8)) for k in range(1, 4)] + [0.0]
    sines = [0.0] + [to_double(sin(PI * k / 8)) for k in range(1, 4)] + [1.0]
    print_array("kOctantCosines", cosines, "cos(k pi/8)", per_line=3)
    print_array("kOctantSines", sines, "sin(k pi/8)", per_line=3)
    boundaries = [to_double(sin(PI * (2 * k - 1) / 16) / cos(PI * (2 * k - 1) / 16)) for k in range(1, 5)]
    print_array("kOctantBounds", boundaries, "tan((2k - 1) pi/16): above the kth, the angle is nearer k pi/8")
    print("\n}  // namespace ef::math_constants")


if __name__ == "__main__":
    main()
