/*
 * Picks the reader for a clip file by its extension, for the whole clip or just its header. Both
 * public functions go through readClip, so they accept the same extensions. The comparison is
 * case-sensitive: ".OGG" gets the error.
 */
#include "platform/audio/ClipFile.h"

#include "platform/audio/VorbisReader.h"
#include "platform/audio/WavCodec.h"

namespace ef {

namespace {

enum class ClipPart { Header, Whole };

Result<AudioClip> readClip(const std::filesystem::path& path, ClipPart part) {
    const bool whole = part == ClipPart::Whole;
    const std::filesystem::path extension = path.extension();
    if (extension == ".ogg") return whole ? readVorbisFile(path) : readVorbisHeader(path);
    if (extension == ".wav") return whole ? readWavFile(path) : readWavHeader(path);
    return Error{path.string(), "", "not a clip file (.ogg or .wav)"};
}

}  // namespace

Result<AudioClip> readClipFile(const std::filesystem::path& path) {
    return readClip(path, ClipPart::Whole);
}

Result<AudioClip> readClipHeader(const std::filesystem::path& path) {
    return readClip(path, ClipPart::Header);
}

}  // namespace ef
