#pragma once
// The Ogg container as clip files use it: one logical stream whose pages follow each other from the first
// (which begins the stream) to the last (which ends it), each with its checksum right, nothing before the
// first page and nothing after the last. A page is a 27-byte header, a table of segment lengths and the
// body they add up to; a packet is a run of segments that ends with one shorter than 255 bytes, and may
// continue from one page onto the next.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

namespace ef {

// What the walk over a whole stream learnt.
struct OggStream {
    static constexpr std::size_t kFirstPackets = 3;  // kept whole: a Vorbis stream's three headers

    std::uint32_t serial = 0;      // the logical stream's number, the same on every page
    std::size_t pages = 0;         // at least one
    std::int64_t lastGranule = 0;  // the last page's granule position: for Vorbis, the frames
    std::vector<std::string>
        firstPackets;  // the stream's first kFirstPackets packets (fewer if it has fewer)
};

// Checks that `bytes` are one whole Ogg stream. A refusal's place is the page where the stream breaks
// ("page 4 at byte 8190", pages counted from 0); the error names no file (the caller does).
Result<OggStream> walkOggPages(std::string_view bytes);

// The checksum of a page (its bytes with the checksum field, bytes 22 to 25, taken as zero): CRC-32 with
// the polynomial 0x04C11DB7, most significant bit first, from 0, as the container defines it.
std::uint32_t oggChecksum(std::string_view page);

}  // namespace ef
