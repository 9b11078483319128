// The C library's names of the float functions, defined over the engine's (FloatMath.h). Linked into the
// runners only: Bullet's and Recast/Detour's calls of sinf, atan2f, powf... then compute the same bits as
// the rest of the game on every platform. In the WebAssembly build every library is linked statically:
// this file goes in as an object, not an archive member, so its names are defined before the C library's
// archive is searched, and that archive holds each of these functions in a member of its own, pulled only
// for a name still undefined: these take the place of the C library's with no second definition. On
// Linux the executable exports them, and the dynamic linker binds Debian's shared libraries to the
// executable's definitions before libm's (CMakeLists.txt lists the exported names; the CTest
// libraries_bind_engine_math checks the binding of the shipped runner).
//
// No header of the C library here: its declarations differ between libraries in whether they are
// noexcept, and these definitions need none of them.

#include "platform/core/FloatMath.h"

extern "C" {

float sinf(float x) {
    return ef::math::sin(x);
}

float cosf(float x) {
    return ef::math::cos(x);
}

void sincosf(float x, float* sine, float* cosine) {
    ef::math::sinCos(x, *sine, *cosine);
}

float tanf(float x) {
    return ef::math::tan(x);
}

float asinf(float x) {
    return ef::math::asin(x);
}

float acosf(float x) {
    return ef::math::acos(x);
}

float atanf(float x) {
    return ef::math::atan(x);
}

float atan2f(float y, float x) {
    return ef::math::atan2(y, x);
}

float hypotf(float x, float y) {
    return ef::math::hypot(x, y);
}

float expf(float x) {
    return ef::math::exp(x);
}

float exp2f(float x) {
    return ef::math::exp2(x);
}

float logf(float x) {
    return ef::math::log(x);
}

float log2f(float x) {
    return ef::math::log2(x);
}

float powf(float x, float y) {
    return ef::math::pow(x, y);
}

}  // extern "C"
