#pragma once
// Every clip of data/audio/, as the generator makes it: the effects (short, soft, synthesised, ±8% of
// pitch left to the cue table) and the two music loops (menu and level).

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace sfxgen {

inline constexpr double kEffectPeakDecibels = -6.0;  // every effect is normalised to this peak
inline constexpr double kMusicRmsDecibels = -18.0;   // every music loop is normalised to this level

// The effect clips, named by their file names ("coin.ogg").
std::vector<ef::AudioClip> effectClips();
// The music loops ("music_menu.ogg", "music_level.ogg"): each a whole number of bars, seamless.
std::vector<ef::AudioClip> musicClips();
// Both, effects first.
std::vector<ef::AudioClip> allClips();

}  // namespace sfxgen
