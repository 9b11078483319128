#include "platform/audio/WavCodec.h"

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

void putU16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void putU32(std::string& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

std::uint16_t getU16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

std::uint32_t getU32(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint32_t>(getU16(bytes, at)) |
           (static_cast<std::uint32_t>(getU16(bytes, at + 2)) << 16);
}

// Reads the "fmt " chunk's fields into `clip`; returns the error or an empty string.
std::string readFormat(std::string_view chunk, AudioClip& clip) {
    if (chunk.size() < kFmtChunkBytes) return "the fmt chunk is shorter than 16 bytes";
    const std::uint16_t format = getU16(chunk, 0);
    const std::uint16_t channels = getU16(chunk, 2);
    const std::uint32_t rate = getU32(chunk, 4);
    const std::uint16_t blockAlign = getU16(chunk, 12);
    const std::uint16_t bits = getU16(chunk, 14);
    if (format != kPcmFormat) return "format " + std::to_string(format) + " is not integer PCM (1)";
    if (bits != kBitsPerSample) return std::to_string(bits) + " bits per sample; clips are 16-bit";
    if (channels != 1 && channels != 2)
        return std::to_string(channels) + " channels; clips are mono or stereo";
    if (rate < kLowestRate || rate > kHighestRate)
        return "sample rate " + std::to_string(rate) + " Hz is out of range";
    if (blockAlign != channels * 2)
        return "block align " + std::to_string(blockAlign) + " does not match the channels";
    clip.channels = channels;
    clip.sampleRate = static_cast<int>(rate);
    return {};
}

}  // namespace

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
    putU32(out, static_cast<std::uint32_t>(clip.sampleRate) * channels * 2);
    putU16(out, static_cast<std::uint16_t>(channels * 2));
    putU16(out, kBitsPerSample);
    out += "data";
    putU32(out, dataBytes);
    for (const std::int16_t s : clip.samples) putU16(out, static_cast<std::uint16_t>(s));
    return out;
}

std::string decodeWav(std::string_view bytes, AudioClip& clip) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return "not a RIFF/WAVE file";
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t size = getU32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (size > bytes.size() - body)
            return "the " + std::string(id) + " chunk runs past the end of the file";
        const std::string_view chunk = bytes.substr(body, size);
        if (id == "fmt ") {
            if (std::string error = readFormat(chunk, clip); !error.empty()) return error;
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return "the data chunk comes before the fmt chunk";
            const std::size_t frameBytes = static_cast<std::size_t>(clip.channels) * 2;
            if (chunk.size() % frameBytes != 0) return "the data chunk does not hold whole sample frames";
            clip.samples.resize(chunk.size() / 2);
            if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(clip.samples.data(), chunk.data(), chunk.size());
            } else {
                for (std::size_t i = 0; i < clip.samples.size(); ++i)
                    clip.samples[i] = static_cast<std::int16_t>(getU16(chunk, 2 * i));
            }
            return {};
        }
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    return haveFormat ? "no data chunk" : "no fmt chunk";
}

std::string readWavFile(const std::filesystem::path& path, AudioClip& clip) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
    if (size < 0) return path.string() + ": cannot be read";
    std::string bytes(static_cast<std::size_t>(size), '\0');
    file.seekg(0);
    if (!file.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return path.string() + ": cannot be read";
    clip.name = path.filename().string();
    if (std::string error = decodeWav(bytes, clip); !error.empty()) return path.string() + ": " + error;
    return {};
}

}  // namespace ef
