#pragma once
// Ogg Vorbis clip files, what data/audio/ ships (tools/sfxgen writes them): mono or stereo at 8 to 192 kHz,
// one logical stream whose last page gives the clip's length in frames. The container is checked page by
// page first (OggPages.h), so a damaged or cut file is refused with the page where it breaks instead of
// being played as noise; stb_vorbis then decodes it, and the frames it gives must be exactly the length
// the stream gives (no encoder delay, no padding: a loop joins where it was cut).

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/core/Result.h"

namespace ef {

inline constexpr double kLongestVorbisSeconds = 600.0;         // a stream that says it is longer is refused
inline constexpr std::size_t kLargestVorbisFile = 64u << 20u;  // bytes; a larger file is refused

// The clip that Ogg Vorbis bytes hold (without a name), decoded whole, or what is wrong with them: where
// it is ("page 3 at byte 8192", "frame 40960") and what (an error without a file: the caller names it).
Result<AudioClip> decodeVorbis(std::string_view bytes);

// The format and length of Ogg Vorbis bytes only (no samples; framesInFile says how many frames they
// decode to), refusing a damaged container or damaged headers as decodeVorbis does. Damage inside an
// audio packet shows only when the packet is decoded.
Result<AudioClip> decodeVorbisHeader(std::string_view bytes);

// The clip of an Ogg Vorbis file, named after the file, or the error naming the file.
Result<AudioClip> readVorbisFile(const std::filesystem::path& path);

// The format and length of an Ogg Vorbis file (decodeVorbisHeader), named after the file.
Result<AudioClip> readVorbisHeader(const std::filesystem::path& path);

}  // namespace ef
