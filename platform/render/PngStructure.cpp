/*
 * Validates PNG bytes in stages, cheapest first, and stops at the first problem with a message
 * saying what is wrong. The signature is compared, then the chunks are walked in file order with
 * bounds and CRC checks, and only then does stb_image parse the header for the size. The order
 * matters: the walk starts right after the signature and relies on it being there.
 */
#include "platform/render/PngStructure.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string>

#include <stb_image.h>

namespace ef {

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kChunkFrame = 12;              // length, type and CRC around a chunk's data
constexpr std::uint32_t kLongestChunk = 0x7FFFFFFF;  // the format's limit on a chunk's data

// The casts come before the shifts because a byte promoted to int and shifted by 24 could reach
// the sign bit.
std::uint32_t bigEndian32(const unsigned char* at) {
    return (static_cast<std::uint32_t>(at[0]) << 24) | (static_cast<std::uint32_t>(at[1]) << 16) |
           (static_cast<std::uint32_t>(at[2]) << 8) | static_cast<std::uint32_t>(at[3]);
}

// The CRC-32 of PNG chunks (reflected polynomial 0xEDB88320), over a chunk's type and data.
std::uint32_t crcOf(std::span<const unsigned char> bytes) {
    // Built once, on the first call; entry n is the remainder of the single byte n after eight
    // shifts.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string at(std::size_t offset) {
    return " at byte " + std::to_string(offset);
}

// Walks the chunks after the signature.
Result<> checkChunks(std::span<const unsigned char> bytes) {
    bool first = true, haveData = false;
    std::size_t offset = sizeof kSignature;
    while (offset < bytes.size()) {
        // This also keeps the subtraction in the length check below from wrapping around.
        if (bytes.size() - offset < kChunkFrame)
            return Error::because("the file ends inside a chunk" + at(offset));
        const std::uint32_t length = bigEndian32(&bytes[offset]);
        const std::string type(reinterpret_cast<const char*>(&bytes[offset + 4]), 4);
        // The length is compared with what remains, not added to the offset. The format's limit
        // also keeps the 32-bit sum 4 + length below from wrapping.
        if (length > kLongestChunk || length > bytes.size() - offset - kChunkFrame)
            return Error::because("the " + type + " chunk runs past the end of the file" + at(offset));
        const auto typed = bytes.subspan(offset + 4, 4 + length);
        // The CRC covers type and data but not the length. For a 13-byte IHDR at offset 8, 17
        // bytes from 12 are summed, the stored CRC is at 29 and the next chunk starts at 33.
        if (crcOf(typed) != bigEndian32(&bytes[offset + 8 + length]))
            return Error::because("the " + type + " chunk is damaged (its CRC does not match)" + at(offset));
        if (first && type != "IHDR") return Error::because("the first chunk is " + type + ", not IHDR");
        first = false;
        if (type == "IDAT") haveData = true;
        // The only successful way out of the walk.
        if (type == "IEND")
            return haveData ? Result<>(Done{}) : Error::because("no image data (IDAT) before IEND");
        offset += kChunkFrame + length;
    }
    return Error::because(first ? "no chunks after the signature" : "no IEND chunk: the file is cut short");
}

}  // namespace

Result<PngHeader> checkPngStructure(std::span<const unsigned char> bytes) {
    if (bytes.size() < sizeof kSignature ||
        !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()))
        return Error::because("not a PNG file (no PNG signature at byte 0)");
    if (const Result<> chunks = checkChunks(bytes); !chunks)
        return Error::because("broken PNG data (" + chunks.error().message + ")");
    // stb_image takes the length as an int, so this must precede the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        return Error::because("the file is too large for a texture");
    PngHeader header;
    int channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &header.width, &header.height,
                               &channels))
        return Error::because(std::string("broken PNG data (") + stbi_failure_reason() + ")");
    return header;
}

}  // namespace ef
