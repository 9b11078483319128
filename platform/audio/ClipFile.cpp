#include "platform/audio/ClipFile.h"

#include <string>

#include "platform/audio/VorbisReader.h"
#include "platform/audio/WavCodec.h"

namespace ef {

namespace {

enum class ClipPart { Header, Whole };

Result<AudioClip> readWav(const std::filesystem::path& path, ClipPart part) {
    AudioClip clip;
    const std::string error = part == ClipPart::Whole ? readWavFile(path, clip) : readWavHeader(path, clip);
    if (!error.empty()) return Error::because(error);  // the WAV reader's message names the file already
    return clip;
}

Result<AudioClip> readClip(const std::filesystem::path& path, ClipPart part) {
    const std::filesystem::path extension = path.extension();
    if (extension == ".ogg") return part == ClipPart::Whole ? readVorbisFile(path) : readVorbisHeader(path);
    if (extension == ".wav") return readWav(path, part);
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
