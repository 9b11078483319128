#include "platform/audio/OggPages.h"

#include <array>
#include <string>
#include <utility>

namespace ef {

namespace {

constexpr std::size_t kHeaderBytes = 27;   // up to the segment table
constexpr std::size_t kChecksumAt = 22;    // the checksum field's four bytes
constexpr std::uint8_t kContinued = 0x01;  // the page's first packet began on the page before
constexpr std::uint8_t kFirst = 0x02;      // the stream's first page
constexpr std::uint8_t kLast = 0x04;       // the stream's last page
constexpr std::int64_t kNoGranule = -1;    // no packet ends on the page
constexpr unsigned kFullSegment = 255;     // a segment this long does not end its packet

constexpr std::array<std::uint32_t, 256> checksumTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t remainder = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            remainder = (remainder & 0x80000000u) != 0 ? (remainder << 1) ^ 0x04C11DB7u : remainder << 1;
        table[i] = remainder;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> kChecksumTable = checksumTable();

unsigned byteAt(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

std::uint32_t u32At(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;) value = (value << 8) | byteAt(bytes, at + i);
    return value;
}

std::int64_t i64At(std::string_view bytes, std::size_t at) {
    std::uint64_t value = 0;
    for (std::size_t i = 8; i-- > 0;) value = (value << 8) | byteAt(bytes, at + i);
    return static_cast<std::int64_t>(value);
}

std::string hexByte(unsigned value) {
    const char* digits = "0123456789abcdef";
    return std::string("0x") + digits[(value >> 4) & 0xF] + digits[value & 0xF];
}

// One page's header fields, and where its body lies.
struct Page {
    unsigned flags = 0;
    std::int64_t granule = kNoGranule;
    std::uint32_t serial = 0;
    std::uint32_t sequence = 0;
    std::size_t segments = 0;
    std::size_t body = 0;           // the first byte of the body
    std::size_t end = 0;            // the byte after the page
    bool endsInsidePacket = false;  // its last segment is full: the packet goes on in the next page
};

// Reads the page at `at`, checking what a page holds on its own: the capture pattern, the version, the
// flags, that the page lies whole in `bytes` and its checksum. Returns the message of what is wrong.
Result<Page> readPage(std::string_view bytes, std::size_t at) {
    if (bytes.size() - at < kHeaderBytes) return Error::because("cut short inside the page header");
    if (bytes.substr(at, 4) != "OggS") return Error::because("no page starts here");
    if (const unsigned version = byteAt(bytes, at + 4); version != 0)
        return Error::because("stream structure version " + std::to_string(version) + " (only 0 exists)");
    Page page;
    page.flags = byteAt(bytes, at + 5);
    if ((page.flags & ~unsigned{kContinued | kFirst | kLast}) != 0)
        return Error::because("unknown header flags " + hexByte(page.flags));
    page.granule = i64At(bytes, at + 6);
    page.serial = u32At(bytes, at + 14);
    page.sequence = u32At(bytes, at + 18);
    page.segments = byteAt(bytes, at + 26);
    const std::size_t segments = page.segments;
    if (bytes.size() - at - kHeaderBytes < segments)
        return Error::because("cut short inside the segment table");
    std::size_t bodyBytes = 0;
    for (std::size_t s = 0; s < segments; ++s) bodyBytes += byteAt(bytes, at + kHeaderBytes + s);
    const std::size_t headerEnd = at + kHeaderBytes + segments;
    if (bytes.size() - headerEnd < bodyBytes)
        return Error::because("cut short: the page's body runs past the end of the file");
    page.body = headerEnd;
    page.end = headerEnd + bodyBytes;
    page.endsInsidePacket = segments > 0 && byteAt(bytes, headerEnd - 1) == kFullSegment;
    if (oggChecksum(bytes.substr(at, page.end - at)) != u32At(bytes, at + kChecksumAt))
        return Error::because("checksum mismatch (the page is damaged)");
    return page;
}

// How `page`, the `index`th, follows the pages before it; `stream` and `packetOpen` are theirs.
Result<> followOn(const Page& page, std::size_t index, const OggStream& stream, bool packetOpen,
                  std::int64_t granule) {
    const bool first = index == 0;
    if (first && (page.flags & kFirst) == 0) return Error::because("the first page does not begin a stream");
    if (!first && (page.flags & kFirst) != 0)
        return Error::because("a second stream begins (a clip holds one stream)");
    if (!first && page.serial != stream.serial)
        return Error::because("serial number " + std::to_string(page.serial) + " where the stream's is " +
                              std::to_string(stream.serial) + " (a clip holds one stream)");
    if (page.sequence != index)
        return Error::because("sequence number " + std::to_string(page.sequence) + " where " +
                              std::to_string(index) + " was due (a page is missing or repeated)");
    const bool continues = (page.flags & kContinued) != 0;
    if (continues && !packetOpen) return Error::because("continues a packet that the page before ended");
    if (!continues && packetOpen)
        return Error::because("does not continue the packet the page before left open");
    if (page.granule != kNoGranule) {
        if (page.granule < 0)
            return Error::because("negative granule position " + std::to_string(page.granule));
        if (page.granule < granule)
            return Error::because("granule position " + std::to_string(page.granule) + " goes back from " +
                                  std::to_string(granule));
    }
    return Done{};
}

// Adds the packets of `page` (at `at` in `bytes`) to `stream` while it holds fewer than it keeps; `open`
// holds the part of a packet that pages before began.
void keepFirstPackets(std::string_view bytes, std::size_t at, const Page& page, OggStream& stream,
                      std::string& open) {
    std::size_t from = page.body;
    for (std::size_t s = 0; s < page.segments && stream.firstPackets.size() < OggStream::kFirstPackets; ++s) {
        const unsigned length = byteAt(bytes, at + kHeaderBytes + s);
        open.append(bytes.substr(from, length));
        from += length;
        if (length < kFullSegment) stream.firstPackets.push_back(std::exchange(open, {}));
    }
}

// Where a message about the `index`th page, at byte `at`, is placed.
Error atPage(std::size_t index, std::size_t at, const Error& error) {
    return Error{{}, "page " + std::to_string(index) + " at byte " + std::to_string(at), error.message};
}

}  // namespace

std::uint32_t oggChecksum(std::string_view page) {
    std::uint32_t remainder = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        const unsigned byte = i >= kChecksumAt && i < kChecksumAt + 4 ? 0u : byteAt(page, i);
        remainder = (remainder << 8) ^ kChecksumTable[((remainder >> 24) ^ byte) & 0xFF];
    }
    return remainder;
}

Result<OggStream> walkOggPages(std::string_view bytes) {
    if (bytes.substr(0, 4) != "OggS") return Error::because("not an Ogg file");
    OggStream stream;
    std::size_t at = 0;
    bool packetOpen = false;
    std::string openPacket;    // the part of a kept packet that the pages so far hold
    std::int64_t granule = 0;  // the latest position a page gave
    for (;;) {
        const std::size_t index = stream.pages;
        if (at == bytes.size())
            return atPage(index, at,
                          Error::because("the file ends before the stream's last page (cut short)"));
        Result<Page> read = readPage(bytes, at);
        if (!read) return atPage(index, at, read.error());
        const Page& page = read.value();
        if (Result<> follows = followOn(page, index, stream, packetOpen, granule); !follows)
            return atPage(index, at, follows.error());
        stream.serial = page.serial;
        ++stream.pages;
        keepFirstPackets(bytes, at, page, stream, openPacket);
        if (page.granule != kNoGranule) granule = page.granule;
        if (page.segments > 0) packetOpen = page.endsInsidePacket;  // a page without segments changes nothing
        if ((page.flags & kLast) != 0) {
            if (packetOpen)
                return atPage(index, at, Error::because("the stream's last page ends inside a packet"));
            if (page.granule == kNoGranule)
                return atPage(index, at, Error::because("the stream's last page gives no granule position"));
            if (page.end != bytes.size())
                return Error{{}, "byte " + std::to_string(page.end), "bytes after the stream's last page"};
            stream.lastGranule = page.granule;
            return stream;
        }
        at = page.end;
    }
}

}  // namespace ef
