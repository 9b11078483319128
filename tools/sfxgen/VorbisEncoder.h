#pragma once
// The clips as sfxgen writes them: Ogg Vorbis, encoded by Debian's libvorbisenc at one quality. The bytes
// depend on nothing but the clip and the library's version: the encoder draws no random numbers, the
// stream's serial number is fixed and the comment header holds only the library's vendor string. So the
// committed clips can be compared byte for byte with what the generator writes now.

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Result.h"

namespace sfxgen {

// libvorbisenc's variable-bitrate quality, from -0.1 to 1: about 60 kbit/s for the mono 44.1 kHz music.
inline constexpr float kVorbisQuality = 0.4f;

// The Ogg Vorbis file holding `clip` (mono or stereo), or why the encoder refused it.
ef::Result<std::string> encodeVorbis(const ef::AudioClip& clip);

}  // namespace sfxgen
