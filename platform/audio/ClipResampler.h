#pragma once
// Prepares a clip for a mono 16-bit device: resampled to the device's rate times a pitch factor (a higher
// pitch plays faster and shorter) by linear interpolation in fixed point; stereo clips are mixed down.

#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace ef {

// Mono samples at `outputRate` (Hz) of `clip` played at `pitch` times its rate. With pitch 1 and the
// clip's own rate the samples are copied exactly (a music loop stays seamless).
std::vector<std::int16_t> resampleToMono(const AudioClip& clip, float pitch, int outputRate);

}  // namespace ef
