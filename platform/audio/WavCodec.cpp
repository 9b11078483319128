/*
 * Converts between 16-bit PCM WAV bytes and AudioClip. Reading from memory and reading from a file
 * share one walk over the RIFF chunks, which takes the format first and stops at the first data
 * chunk; a header-only read makes the same structural checks but copies no samples. The walk's
 * errors carry just a message, and the file readers add the path. Writing produces a fixed 44-byte
 * header followed by the samples.
 */
#include "platform/audio/WavCodec.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace ef {

namespace {

constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kBitsPerSample = 16;
constexpr std::uint32_t kFmtChunkBytes = 16;
constexpr int kLowestRate = 8000;     // Hz; anything outside is not a sound file we could mean
constexpr int kHighestRate = 192000;  // Hz

// Writes the low byte first whatever the host's byte order, as RIFF fields require.
void putU16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void putU32(std::string& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// The bytes go through unsigned char so that values from 0x80 up are not sign-extended: 0x44 then
// 0xAC gives 0xAC44, 44100. The caller makes sure that both bytes exist.
std::uint16_t getU16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

std::uint32_t getU32(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint32_t>(getU16(bytes, at)) |
           (static_cast<std::uint32_t>(getU16(bytes, at + 2)) << 16);
}

// Reads the "fmt " chunk's fields into `clip`.
Result<> readFormat(std::string_view chunk, AudioClip& clip) {
    // The fields below sit at fixed offsets up to byte 15, so this check has to come before any of
    // them is read.
    if (chunk.size() < kFmtChunkBytes) return Error::because("the fmt chunk is shorter than 16 bytes");
    const std::uint16_t format = getU16(chunk, 0);
    const std::uint16_t channels = getU16(chunk, 2);
    const std::uint32_t rate = getU32(chunk, 4);
    const std::uint16_t blockAlign = getU16(chunk, 12);
    const std::uint16_t bits = getU16(chunk, 14);
    if (format != kPcmFormat)
        return Error::because("format " + std::to_string(format) + " is not integer PCM (1)");
    if (bits != kBitsPerSample)
        return Error::because(std::to_string(bits) + " bits per sample; clips are 16-bit");
    if (channels != 1 && channels != 2)
        return Error::because(std::to_string(channels) + " channels; clips are mono or stereo");
    if (rate < kLowestRate || rate > kHighestRate)
        return Error::because("sample rate " + std::to_string(rate) + " Hz is out of range");
    // Two bytes per sample and no padding: 2 for mono, 4 for stereo. walkChunks relies on the same
    // frame size when it turns the data length into frames.
    if (blockAlign != channels * 2)
        return Error::because("block align " + std::to_string(blockAlign) + " does not match the channels");
    // The clip is written only once every check has passed, so a refused format leaves it
    // unchanged.
    clip.channels = channels;
    clip.sampleRate = static_cast<int>(rate);
    return Done{};
}

// Header stops at the format and the frame count; Whole also copies the samples.
enum class WavPart { Header, Whole };

// Where the chunks are read from: bytes in memory or a file, read piece by piece so that a header-only
// read never touches the samples.
class WavBytes {
public:
    virtual ~WavBytes() = default;
    virtual std::size_t size() const = 0;
    // Copies `count` bytes from offset `at` (inside size()) into `into`; false when they cannot be read.
    virtual bool read(std::size_t at, std::size_t count, char* into) = 0;
};

class MemoryBytes final : public WavBytes {
public:
    // Keeps a view, not a copy, so the bytes must outlive this object.
    explicit MemoryBytes(std::string_view bytes) : bytes_(bytes) {}
    std::size_t size() const override { return bytes_.size(); }
    // Does no bounds check of its own: walkChunks compares each range with size() before asking
    // for it.
    bool read(std::size_t at, std::size_t count, char* into) override {
        std::memcpy(into, bytes_.data() + at, count);
        return true;
    }

private:
    std::string_view bytes_;
};

class FileBytes final : public WavBytes {
public:
    // Opening at the end lets tellg() give the file's size. A failed open or tellg() leaves -1,
    // which becomes size 0 with readable_ false, so that it can be told from an empty file.
    explicit FileBytes(const std::filesystem::path& path) : file_(path, std::ios::binary | std::ios::ate) {
        const std::streamoff end = file_ ? static_cast<std::streamoff>(file_.tellg()) : -1;
        size_ = end < 0 ? 0 : static_cast<std::size_t>(end);
        readable_ = end >= 0;
    }
    bool readable() const { return readable_; }
    std::size_t size() const override { return size_; }
    bool read(std::size_t at, std::size_t count, char* into) override {
        file_.seekg(static_cast<std::streamoff>(at));
        // A short read sets the stream's fail state, so fewer than `count` bytes counts as
        // failure.
        return static_cast<bool>(file_.read(into, static_cast<std::streamsize>(count)));
    }

private:
    std::ifstream file_;
    std::size_t size_ = 0;
    bool readable_ = false;
};

// The samples of a data chunk of `bytes` bytes at `at`, in native order.
bool readSamples(WavBytes& source, std::size_t at, std::size_t bytes, AudioClip& clip) {
    // `bytes` is even here, because the caller has checked that it is a multiple of the frame size
    // (2 or 4).
    clip.samples.resize(bytes / 2);
    if (bytes == 0) return true;  // an empty chunk: no samples, and no copy from or into nothing
    if (!source.read(at, bytes, reinterpret_cast<char*>(clip.samples.data()))) return false;
    // The file's samples are little-endian and were copied raw, so a big-endian host swaps each
    // pair: 0x3412 becomes 0x1234.
    if constexpr (std::endian::native != std::endian::little) {
        for (std::int16_t& s : clip.samples) {
            const auto u = static_cast<std::uint16_t>(s);
            s = static_cast<std::int16_t>(static_cast<std::uint16_t>((u >> 8) | (u << 8)));
        }
    }
    return true;
}

// Walks the chunks of `source`: the format, then the data chunk's length (and with WavPart::Whole its
// samples). Every check on the file's structure is made either way.
Result<> walkChunks(WavBytes& source, AudioClip& clip, WavPart part) {
    const std::size_t total = source.size();
    char head[12];
    // The RIFF size in bytes 4 to 7 is not used; chunk bounds are checked against the source's
    // real size instead.
    if (total < 12 || !source.read(0, 12, head)) return Error::because("not a RIFF/WAVE file");
    const std::string_view riff(head, 12);
    if (riff.substr(0, 4) != "RIFF" || riff.substr(8, 4) != "WAVE")
        return Error::because("not a RIFF/WAVE file");
    bool haveFormat = false;
    std::size_t at = 12;
    // Fewer than 8 bytes left cannot hold a chunk header, so they end the walk without an error.
    // This also covers `at` standing one past the end when a last odd chunk lacks its padding
    // byte.
    while (at + 8 <= total) {
        char header[8];
        if (!source.read(at, 8, header)) return Error::because("cannot be read");
        const std::string id(header, 4);
        const std::uint32_t size = getU32(std::string_view(header, 8), 4);
        const std::size_t body = at + 8;
        // The loop condition guarantees body <= total, so the subtraction cannot wrap, whereas
        // body + size could where size_t is 32 bits.
        if (size > total - body) return Error::because("the " + id + " chunk runs past the end of the file");
        if (id == "fmt ") {
            // Only the first 16 bytes mean anything to us; a longer chunk's extension is skipped.
            std::string chunk(std::min<std::size_t>(size, kFmtChunkBytes), '\0');
            // A chunk under 16 bytes gives a string just as short, which readFormat then refuses.
            if (!source.read(body, chunk.size(), chunk.data())) return Error::because("cannot be read");
            if (Result<> format = readFormat(chunk, clip); !format) return format;
            haveFormat = true;
        } else if (id == "data") {
            // The frame size depends on the channel count, so the format must be known by now.
            if (!haveFormat) return Error::because("the data chunk comes before the fmt chunk");
            const std::size_t frameBytes = static_cast<std::size_t>(clip.channels) * 2;
            // Ten bytes of stereo data leave a remainder of 2 and are refused; an empty chunk
            // passes and gives a clip of 0 frames.
            if (size % frameBytes != 0)
                return Error::because("the data chunk does not hold whole sample frames");
            clip.framesInFile = size / frameBytes;
            clip.samples.clear();
            if (part == WavPart::Whole && !readSamples(source, body, size, clip))
                return Error::because("cannot be read");
            // Chunks after the data are never looked at.
            return Done{};
        }
        // A 5-byte chunk whose header is at 12 has its body at 20, so the next header is at 20 + 5
        // + 1 = 26.
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    return Error::because(haveFormat ? "no data chunk" : "no fmt chunk");
}

// The walk fills a local clip, so a failure part-way returns the error alone and no half-filled
// clip.
Result<AudioClip> parseWav(WavBytes& source, WavPart part) {
    AudioClip clip;
    if (Result<> walked = walkChunks(source, clip, part); !walked) return walked.error();
    return clip;
}

Result<AudioClip> readWav(const std::filesystem::path& path, WavPart part) {
    FileBytes source(path);
    // Checked before parsing; otherwise a file that cannot be opened would look empty and be
    // reported as not a RIFF/WAVE file.
    if (!source.readable()) return Error{path.string(), "", "cannot be read"};
    Result<AudioClip> clip = parseWav(source, part);
    if (!clip) return Error{path.string(), "", clip.error().message};
    clip.value().name = path.filename().string();
    return clip;
}

}  // namespace

// The header is 12 bytes of RIFF, 24 of fmt and 8 of data header. The RIFF size leaves out its own
// first 8 bytes, hence 36 + dataBytes: one second of mono at 44100 Hz has 88200 data bytes and a
// RIFF size of 88236.
std::string encodeWav(const AudioClip& clip) {
    const auto channels = static_cast<std::uint16_t>(clip.channels);
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    putU32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    putU32(out, kFmtChunkBytes);
    putU16(out, kPcmFormat);
    putU16(out, channels);
    putU32(out, static_cast<std::uint32_t>(clip.sampleRate));
    // Bytes per second, then bytes per frame: 176400 and 4 for stereo at 44100 Hz.
    putU32(out, static_cast<std::uint32_t>(clip.sampleRate) * channels * 2);
    putU16(out, static_cast<std::uint16_t>(channels * 2));
    putU16(out, kBitsPerSample);
    out += "data";
    putU32(out, dataBytes);
    for (const std::int16_t s : clip.samples) putU16(out, static_cast<std::uint16_t>(s));
    return out;
}

Result<AudioClip> decodeWav(std::string_view bytes) {
    MemoryBytes source(bytes);
    return parseWav(source, WavPart::Whole);
}

Result<AudioClip> readWavFile(const std::filesystem::path& path) {
    return readWav(path, WavPart::Whole);
}

// The clip comes back with no samples; its length is in framesInFile.
Result<AudioClip> readWavHeader(const std::filesystem::path& path) {
    return readWav(path, WavPart::Header);
}

}  // namespace ef
