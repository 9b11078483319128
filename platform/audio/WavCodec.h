#pragma once
// The clip file format: RIFF/WAVE with one "fmt " chunk of 16-bit integer PCM (mono or stereo) and one
// "data" chunk. Other chunks are skipped when reading; writing produces the canonical 44-byte header.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/core/Result.h"

namespace ef {

// The bytes of a WAV file holding `clip`.
std::string encodeWav(const AudioClip& clip);

// The clip that WAV bytes hold (without a name), or what is wrong with the bytes (an error without a file:
// the caller names it).
Result<AudioClip> decodeWav(std::string_view bytes);

// The clip of a WAV file, named after the file, or the error naming the file.
Result<AudioClip> readWavFile(const std::filesystem::path& path);

// A WAV file's format and length only (the clip's samples are left empty, framesInFile says how many
// frames it holds), refusing a damaged file exactly as readWavFile does.
Result<AudioClip> readWavHeader(const std::filesystem::path& path);

}  // namespace ef
