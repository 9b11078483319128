#pragma once
// The shape of a punch: a push away from a start value that springs back and settles exactly on it.

namespace ef {

// Offset of a punch at progress t (0..1 of its duration), as a multiple of the punch vector.
// A sine of `vibrato` full back-and-forth cycles (values below 1 count as 1) whose amplitude falls
// linearly from 1 at the start to 0 at the end, so the first swing goes towards the punch and the value
// is exactly 0 at t = 0 and t = 1. Swings to the far side of the start are scaled by `elasticity`
// (clamped to 0..1): 1 swings as far back as forward, 0 never passes the start.
float punchOffset(float t, int vibrato, float elasticity);

}  // namespace ef
