#pragma once
// Edits of Ogg files for the reader's tests and its fuzz target: where the pages of a file lie, and a page
// changed with its checksum set right again, so that the damage gets past the checksum to what it is.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/OggPages.h"

namespace eftest {

struct OggPageSpan {
    std::size_t at = 0;    // the page's first byte
    std::size_t size = 0;  // its header, segment table and body
};

// The pages of `bytes` from the start, for as long as whole pages follow one another.
inline std::vector<OggPageSpan> oggPageSpans(std::string_view bytes) {
    constexpr std::size_t kHeaderBytes = 27;
    std::vector<OggPageSpan> pages;
    std::size_t at = 0;
    while (bytes.size() - at >= kHeaderBytes && bytes.substr(at, 4) == "OggS") {
        const std::size_t segments = static_cast<unsigned char>(bytes[at + 26]);
        if (bytes.size() - at - kHeaderBytes < segments) break;
        std::size_t size = kHeaderBytes + segments;
        for (std::size_t s = 0; s < segments; ++s)
            size += static_cast<unsigned char>(bytes[at + kHeaderBytes + s]);
        if (bytes.size() - at < size) break;
        pages.push_back({at, size});
        at += size;
    }
    return pages;
}

// Writes the checksum of the page `span` of `bytes` into its header.
inline void redoChecksum(std::string& bytes, const OggPageSpan& span) {
    const std::uint32_t sum = ef::oggChecksum(std::string_view(bytes).substr(span.at, span.size));
    for (std::size_t i = 0; i < 4; ++i) bytes[span.at + 22 + i] = static_cast<char>((sum >> (8 * i)) & 0xFF);
}

// `bytes` with the checksum of every whole page computed again.
inline std::string withChecksumsRedone(std::string bytes) {
    for (const OggPageSpan& span : oggPageSpans(bytes)) redoChecksum(bytes, span);
    return bytes;
}

// `bytes` with the page `index` (0 for the first) changed by `edit`, which gets its bytes and may change
// them but not their length; its checksum is then computed again.
inline std::string withPageEdited(std::string bytes, std::size_t index,
                                  const std::function<void(std::string& page)>& edit) {
    const OggPageSpan span = oggPageSpans(bytes).at(index);
    std::string page = bytes.substr(span.at, span.size);
    edit(page);
    bytes.replace(span.at, span.size, page);
    redoChecksum(bytes, span);
    return bytes;
}

// Writes `value` as `count` little-endian bytes at `at` of `page`.
inline void putLittleEndian(std::string& page, std::size_t at, std::uint64_t value, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) page[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A page of stream 1 with these header fields and segment lengths, its body zeros, its checksum right.
inline std::string oggPage(unsigned flags, std::int64_t granule, std::uint32_t sequence,
                           const std::vector<unsigned>& segments) {
    std::string page = "OggS";
    page += '\0';
    page += static_cast<char>(flags);
    page.resize(27);
    putLittleEndian(page, 6, static_cast<std::uint64_t>(granule), 8);
    putLittleEndian(page, 14, 1, 4);
    putLittleEndian(page, 18, sequence, 4);
    page[26] = static_cast<char>(segments.size());
    std::size_t body = 0;
    for (const unsigned segment : segments) {
        page += static_cast<char>(segment);
        body += segment;
    }
    page.append(body, '\0');
    redoChecksum(page, {0, page.size()});
    return page;
}

}  // namespace eftest
