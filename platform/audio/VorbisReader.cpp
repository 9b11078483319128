#include "platform/audio/VorbisReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/audio/OggPages.h"
#include "platform/os/Files.h"

// The decoder's implementation is compiled into Debian's libstb; only its declarations are wanted here.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace ef {

namespace {

constexpr unsigned kLowestRate = 8000;     // Hz; anything outside is not a sound file we could mean
constexpr unsigned kHighestRate = 192000;  // Hz
constexpr int kChunkFrames = 4096;         // frames asked of the decoder at a time
// Frames reserved per byte of the file before decoding: our clips hold about 6 (60 kbit/s of mono at
// 44.1 kHz), quiet streams more. A stream whose last page claims more than its packets hold then costs
// no memory up front.
constexpr std::size_t kReservedFramesPerByte = 64;

using Decoder = std::unique_ptr<stb_vorbis, decltype(&stb_vorbis_close)>;

// What stb_vorbis's error code means, in the terms of a clip file.
std::string decoderProblem(int code) {
    switch (code) {
        case VORBIS_outofmem:
            return "out of memory";
        case VORBIS_feature_not_supported:
            return "floor type 0, which the decoder does not read";
        case VORBIS_too_many_channels:
            return "more channels than the decoder reads";
        case VORBIS_unexpected_eof:
            return "a packet runs past the end of the stream";
        case VORBIS_invalid_setup:
            return "a damaged setup header";
        case VORBIS_invalid_stream:
            return "a damaged audio packet";
        case VORBIS_invalid_first_page:
            return "the first page holds no Vorbis identification header";
        case VORBIS_bad_packet_type:
            return "a header packet of the wrong type";
        case VORBIS_ogg_skeleton_not_supported:
            return "an Ogg Skeleton stream, not Vorbis";
        default:
            return "decoder error " + std::to_string(code);
    }
}

// A decoder over `bytes` with its headers read, and the clip's format and length (no samples yet).
struct OpenStream {
    Decoder decoder{nullptr, &stb_vorbis_close};
    AudioClip clip;
};

Result<OpenStream> openStream(std::string_view bytes) {
    if (bytes.size() > kLargestVorbisFile) return Error::because("larger than 64 MiB; no clip is");
    Result<OggStream> stream = walkOggPages(bytes);
    if (!stream) return stream.error();
    int code = 0;
    OpenStream open;
    open.decoder.reset(stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &code, nullptr));
    if (!open.decoder) return Error{{}, "the Vorbis headers", decoderProblem(code)};
    const stb_vorbis_info info = stb_vorbis_get_info(open.decoder.get());
    if (info.channels != 1 && info.channels != 2)
        return Error{
            {}, "the Vorbis headers", std::to_string(info.channels) + " channels; clips are mono or stereo"};
    if (info.sample_rate < kLowestRate || info.sample_rate > kHighestRate)
        return Error{{},
                     "the Vorbis headers",
                     "sample rate " + std::to_string(info.sample_rate) + " Hz is out of range"};
    const double seconds = static_cast<double>(stream.value().lastGranule) / info.sample_rate;
    if (seconds > kLongestVorbisSeconds)
        return Error{{},
                     "the last page",
                     "the stream says it lasts " + std::to_string(std::lround(seconds)) +
                         " s; a clip lasts at most 600 s"};
    open.clip.sampleRate = static_cast<int>(info.sample_rate);
    open.clip.channels = info.channels;
    open.clip.framesInFile = static_cast<std::size_t>(stream.value().lastGranule);
    return open;
}

// Decodes every frame of `open` into its clip; the frames must be exactly as many as the stream says.
Result<> decodeFrames(OpenStream& open, std::size_t fileBytes) {
    AudioClip& clip = open.clip;
    const auto channels = static_cast<std::size_t>(clip.channels);
    const std::size_t frames = clip.framesInFile;
    clip.samples.reserve(std::min(frames, fileBytes * kReservedFramesPerByte) * channels);
    std::size_t decoded = 0;
    while (decoded < frames) {
        const std::size_t asked = std::min<std::size_t>(kChunkFrames, frames - decoded);
        clip.samples.resize((decoded + asked) * channels);
        const int got = stb_vorbis_get_samples_short_interleaved(open.decoder.get(), clip.channels,
                                                                 clip.samples.data() + decoded * channels,
                                                                 static_cast<int>(asked * channels));
        if (got <= 0) break;
        decoded += static_cast<std::size_t>(got);
    }
    clip.samples.resize(decoded * channels);
    if (decoded < frames) {
        const int code = stb_vorbis_get_error(open.decoder.get());
        return Error{{},
                     "frame " + std::to_string(decoded),
                     "the audio stops " + std::to_string(frames - decoded) +
                         " frames before the length the stream gives" +
                         (code != VORBIS__no_error ? " (" + decoderProblem(code) + ")" : "")};
    }
    std::int16_t beyond[2];
    if (stb_vorbis_get_samples_short_interleaved(open.decoder.get(), clip.channels, beyond, clip.channels) >
        0)
        return Error{
            {}, "frame " + std::to_string(frames), "the audio runs past the length the stream gives"};
    return Done{};
}

// The clip of the file at `path` through `decode`, named after the file; errors name the file.
Result<AudioClip> readWith(Result<AudioClip> (*decode)(std::string_view), const std::filesystem::path& path) {
    Result<std::string> bytes = os::readFile(path);
    if (!bytes) return bytes.error();
    Result<AudioClip> clip = decode(bytes.value());
    if (!clip) return Error{path.string(), clip.error().place, clip.error().message};
    clip.value().name = path.filename().string();
    return clip;
}

}  // namespace

Result<AudioClip> decodeVorbis(std::string_view bytes) {
    Result<OpenStream> open = openStream(bytes);
    if (!open) return open.error();
    if (Result<> decoded = decodeFrames(open.value(), bytes.size()); !decoded) return decoded.error();
    return std::move(open.value().clip);
}

Result<AudioClip> decodeVorbisHeader(std::string_view bytes) {
    Result<OpenStream> open = openStream(bytes);
    if (!open) return open.error();
    return std::move(open.value().clip);
}

Result<AudioClip> readVorbisFile(const std::filesystem::path& path) {
    return readWith(decodeVorbis, path);
}

Result<AudioClip> readVorbisHeader(const std::filesystem::path& path) {
    return readWith(decodeVorbisHeader, path);
}

}  // namespace ef
