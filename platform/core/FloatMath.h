#pragma once
// The engine's own float functions: the same bits for the same input on every platform and standard
// library, so a recorded game replays identically wherever it runs. The C library's sinf, atan2f, hypotf...
// may differ by one unit in the last place between libraries, and one such difference in a turn or a
// route grows into another game. Play code calls these, never the C library's (or glm's, which call it).
//
// Each function works in double precision with only + - * / and square roots, which IEEE 754 rounds the
// same everywhere (the build forbids contracting them into fused multiply-adds), and rounds once to float
// at the end; results are within one unit in the last place of the true value. Angles are radians.
// Arguments beyond ±524288 radians are reduced with the double nearest 2π: still the same on every
// platform, but no longer accurate to the last bit.

namespace ef::math {

float sin(float x);
float cos(float x);
// Both at once, for one range reduction.
void sinCos(float x, float& sine, float& cosine);
float tan(float x);
float asin(float x);
float acos(float x);
float atan(float x);
// The angle of (x, y) from the x axis, in -π..π.
float atan2(float y, float x);
// √(x² + y²) without overflow or underflow of the squares.
float hypot(float x, float y);
float exp(float x);
float exp2(float x);
// Natural logarithm.
float log(float x);
float log2(float x);
float pow(float x, float y);

}  // namespace ef::math
