#pragma once
// The clip file format: RIFF/WAVE with one "fmt " chunk of 16-bit integer PCM (mono or stereo) and one
// "data" chunk. Other chunks are skipped when reading; writing produces the canonical 44-byte header.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace ef {

// The bytes of a WAV file holding `clip`.
std::string encodeWav(const AudioClip& clip);

// Decodes WAV bytes into `clip` (its name is left as it is). Returns an empty string, or what is wrong
// with the bytes (the caller adds the file name).
std::string decodeWav(std::string_view bytes, AudioClip& clip);

// Reads and decodes a WAV file; the clip is named after the file. Returns an empty string or the error
// ("FILE: what is wrong").
std::string readWavFile(const std::filesystem::path& path, AudioClip& clip);

// Reads a WAV file's format and length only (the clip's samples are left empty, framesInFile says how
// many frames it holds), refusing a damaged file exactly as readWavFile does.
std::string readWavHeader(const std::filesystem::path& path, AudioClip& clip);

}  // namespace ef
