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

// stb_vorbis takes every byte it needs from an arena of ours instead of from malloc: damaged headers then
// cost at most the largest arena, and nothing stays allocated when they are refused (with malloc, the
// decoder leaks what it has set up when a setup header breaks off half-way).
constexpr std::size_t kFirstArenaBytes = 256u << 10u;   // our clips' decoders take 190 KiB
constexpr std::size_t kLargestArenaBytes = 16u << 20u;  // each larger try takes four times the last

using Decoder = std::unique_ptr<stb_vorbis, decltype(&stb_vorbis_close)>;

std::string mebibytes(std::size_t bytes) {
    return std::to_string(bytes >> 20u) + " MiB";
}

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

// The three header packets, checked here before the decoder sees them: its reading of the comment header
// trusts the lengths it finds there (a count past the packet's end makes it allocate for it, and an
// allocation that fails there crashes it), and a bad identification header is better named here.
constexpr std::size_t kIdentificationBytes = 30;
constexpr std::size_t kLargestComments = 16u << 10u;  // bytes; ours hold the encoder's vendor string alone
constexpr unsigned kIdentification = 1, kComments = 3, kSetup = 5;  // the header packets' types

std::uint32_t u32At(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

unsigned byteAt(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

bool isHeader(std::string_view packet, unsigned type) {
    return packet.size() >= 7 && byteAt(packet, 0) == type && packet.substr(1, 6) == "vorbis";
}

struct Format {
    int channels = 0;
    unsigned rate = 0;  // Hz
};

Result<Format> readIdentification(std::string_view packet) {
    if (packet.size() != kIdentificationBytes || !isHeader(packet, kIdentification))
        return Error::because("the first packet is not a Vorbis identification header");
    if (const std::uint32_t version = u32At(packet, 7); version != 0)
        return Error::because("Vorbis version " + std::to_string(version) + " (only 0 exists)");
    const Format format{static_cast<int>(byteAt(packet, 11)), u32At(packet, 12)};
    if (format.channels != 1 && format.channels != 2)
        return Error::because(std::to_string(format.channels) + " channels; clips are mono or stereo");
    if (format.rate < kLowestRate || format.rate > kHighestRate)
        return Error::because("sample rate " + std::to_string(format.rate) + " Hz is out of range");
    const unsigned shortBlock = byteAt(packet, 28) & 0xFu, longBlock = byteAt(packet, 28) >> 4u;  // log2
    if (shortBlock < 6 || longBlock > 13 || shortBlock > longBlock)
        return Error::because("block sizes 2^" + std::to_string(shortBlock) + " and 2^" +
                              std::to_string(longBlock) + " (from 2^6 to 2^13, the short one first)");
    if ((byteAt(packet, 29) & 1u) == 0) return Error::because("the identification header has no framing bit");
    return format;
}

// The vendor string, the comment count and each comment: every length inside the packet.
Result<> checkComments(std::string_view packet) {
    if (!isHeader(packet, kComments))
        return Error::because("the second packet is not a Vorbis comment header");
    if (packet.size() > kLargestComments)
        return Error::because("the comment header is larger than " + std::to_string(kLargestComments) +
                              " bytes");
    std::size_t at = 7;
    // Takes the length at `at`, and `unit` bytes for each it counts; false when they run past the end.
    const auto take = [&](std::size_t unit, std::uint32_t* length = nullptr) {
        if (packet.size() - at < 4) return false;
        const std::uint32_t value = u32At(packet, at);
        at += 4;
        if (value > (packet.size() - at) / unit) return false;
        if (length) *length = value;
        at += unit == 1 ? value : 0;
        return true;
    };
    std::uint32_t count = 0;
    bool inside = take(1) && take(4, &count);
    for (std::uint32_t c = 0; inside && c < count; ++c) inside = take(1);
    if (!inside) return Error::because("the comment header's lengths run past its end");
    if (at == packet.size() || (byteAt(packet, at) & 1u) == 0)
        return Error::because("the comment header has no framing bit");
    return Done{};
}

Result<Format> checkHeaders(const OggStream& stream) {
    if (stream.firstPackets.size() < OggStream::kFirstPackets)
        return Error::because("the stream ends before its three Vorbis headers");
    Result<Format> format = readIdentification(stream.firstPackets[0]);
    if (!format) return format;
    if (Result<> comments = checkComments(stream.firstPackets[1]); !comments) return comments.error();
    if (!isHeader(stream.firstPackets[2], kSetup))
        return Error::because("the third packet is not a Vorbis setup header");
    return format;
}

// A decoder over `bytes` with its headers read, and the clip's format and length (no samples yet).
struct OpenStream {
    std::unique_ptr<char[]> arena;  // all the decoder's memory; declared first, so that it outlives it
    Decoder decoder{nullptr, &stb_vorbis_close};
    AudioClip clip;
};

// Opens `open`'s decoder over `bytes` in the first arena that holds its set-up and what a packet's
// decoding takes.
Result<> openDecoder(std::string_view bytes, OpenStream& open) {
    for (std::size_t size = kFirstArenaBytes;; size *= 4) {
        open.decoder.reset();
        open.arena.reset(new char[size]);
        const stb_vorbis_alloc arena{open.arena.get(), static_cast<int>(size)};
        int code = 0;
        open.decoder.reset(stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                  static_cast<int>(bytes.size()), &code, &arena));
        if (open.decoder) {
            const stb_vorbis_info info = stb_vorbis_get_info(open.decoder.get());
            if (info.setup_memory_required + info.temp_memory_required <= size) return Done{};
        } else if (code != VORBIS_outofmem) {
            return Error{{}, "the Vorbis headers", decoderProblem(code)};
        }
        if (size >= kLargestArenaBytes)
            return Error{
                {},
                "the Vorbis headers",
                "the decoder would need more than " + mebibytes(kLargestArenaBytes) + " (no clip's does)"};
    }
}

Result<OpenStream> openStream(std::string_view bytes) {
    if (bytes.size() > kLargestVorbisFile)
        return Error::because("larger than " + mebibytes(kLargestVorbisFile) + "; no clip is");
    Result<OggStream> stream = walkOggPages(bytes);
    if (!stream) return stream.error();
    Result<Format> format = checkHeaders(stream.value());
    if (!format) return Error{{}, "the Vorbis headers", format.error().message};
    const double seconds = static_cast<double>(stream.value().lastGranule) / format.value().rate;
    if (seconds > kLongestVorbisSeconds)
        return Error{{},
                     "the last page",
                     "the stream says it lasts " + std::to_string(std::lround(seconds)) +
                         " s; a clip lasts at most " + std::to_string(std::lround(kLongestVorbisSeconds)) +
                         " s"};
    OpenStream open;
    if (Result<> opened = openDecoder(bytes, open); !opened) return opened.error();
    open.clip.sampleRate = static_cast<int>(format.value().rate);
    open.clip.channels = format.value().channels;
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
    Result<std::string> bytes = os::readFile(path, kLargestVorbisFile);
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
