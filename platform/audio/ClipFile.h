#pragma once
// The clip files of an audio folder: Ogg Vorbis (.ogg, VorbisReader.h), which the game ships, or WAV
// (.wav, WavCodec.h), which tests and captures write. The file's extension chooses the reader; the clip
// is named after the file, and an error names the file.

#include <filesystem>

#include "platform/audio/AudioClip.h"
#include "platform/core/Result.h"

namespace ef {

// The clip of the file at `path`, decoded whole.
Result<AudioClip> readClipFile(const std::filesystem::path& path);

// The format and length of the clip at `path` only (no samples; framesInFile says how many frames),
// refusing a damaged container or header as readClipFile does.
Result<AudioClip> readClipHeader(const std::filesystem::path& path);

}  // namespace ef
