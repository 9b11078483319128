// The Ogg container of the clip files: a whole stream is walked to its last page, and every way a file can
// be cut, damaged or mixed with another stream is refused with the page where it breaks.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/audio/OggPages.h"
#include "tests/platform/audio/OggPageEdit.h"
#include "tests/support/TempFolder.h"

namespace {

// Two seconds of a tone in noise, as sfxgen's encoder writes it: seven pages (the identification header,
// the comment and setup headers, five of audio), 88200 frames. Also a seed of the reader's fuzz target.
const std::filesystem::path kHiss =
    std::filesystem::path(EDGEFALL_SOURCE_DIR) / "tests/platform/audio/fuzz-corpus/ogg/mono-hiss.ogg";
// Pages are counted from 0 in the error lines, so with seven pages the last one is page 6 and a
// page due after it would be page 7.
constexpr std::size_t kHissPages = 7;
// The granule position of a Vorbis page counts frames, so the last page's value is the stream's
// length: 2 s x 44100 = 88200.
constexpr std::int64_t kHissFrames = 88200;

TEST(OggPages, AWholeStreamIsWalkedToItsLastPage) {
    const std::string bytes = eftest::readText(kHiss);
    const ef::Result<ef::OggStream> stream = ef::walkOggPages(bytes);
    ASSERT_TRUE(stream.ok()) << stream.error().line();
    EXPECT_EQ(stream.value().pages, kHissPages);
    EXPECT_EQ(stream.value().lastGranule, kHissFrames);
    // oggPageSpans reads only the capture pattern and the lengths, never the checksum. The damage
    // test below takes its offsets from it, so the two walks have to agree on the undamaged file
    // first.
    EXPECT_EQ(eftest::oggPageSpans(bytes).size(), kHissPages) << "the test's own walk agrees";
}

TEST(OggPages, TheChecksumIsTheContainersCrc) {
    // CRC-32, polynomial 0x04C11DB7, not reflected, from 0, nothing added at the end: its check value.
    EXPECT_EQ(ef::oggChecksum("123456789"), 0x89A1897Fu);
    // Bytes 22 to 25 of a page are its checksum field, taken as zero.
    std::string page(30, 'x');
    // The sum is taken with 'x' in the field and again with "abcd" there, and must not move.
    // redoChecksum relies on this: it sums a page while the old checksum still stands in it. The
    // check value above has only 9 bytes, too few to reach the field.
    const std::uint32_t sum = ef::oggChecksum(page);
    page.replace(22, 4, "abcd");
    EXPECT_EQ(ef::oggChecksum(page), sum);
}

// Each case damages a copy of the good stream and expects the whole error line. withPageEdited
// sets the checksum right again, so those cases reach the check behind it; only `flipped` keeps a
// stale checksum.
TEST(OggPages, ADamagedStreamIsRefusedAtThePageWhereItBreaks) {
    using eftest::putLittleEndian;
    using eftest::withPageEdited;
    const std::string good = eftest::readText(kHiss);
    // These offsets also hold in the edited copies, because an edit keeps the page's length.
    const auto spans = eftest::oggPageSpans(good);
    const std::size_t last = kHissPages - 1;
    const std::string lastAt = std::to_string(spans[last].at);
    // One bit is changed outside the checksum field, which a CRC always detects.
    std::string flipped = good;
    flipped[spans[3].at + 100] = static_cast<char>(flipped[spans[3].at + 100] ^ 0x10);
    // Page 3 moves up to where page 2 began. Its own checksum still holds, so only the sequence
    // number shows the gap: 3 where 2 was due.
    std::string withoutPage2 = good;
    withoutPage2.erase(spans[2].at, spans[2].size);
    struct Case {
        std::string bytes;
        std::string error;
    };
    // In a page header, byte 4 is the version, 5 the flags, 6 to 13 the granule position and 14 to
    // 17 the serial number. A page that is missing altogether is reported where it was due: with
    // the last-page flag cleared all seven pages pass, and the error names page 7 at the file's
    // end. Granule -1 means that no packet ends on the page, so it gets an error of its own on the
    // last page, apart from -5.
    const Case cases[] = {
        {"RIFF....WAVE", "not an Ogg file"},
        {good.substr(0, good.size() - 10),
         "page 6 at byte " + lastAt + ": cut short: the page's body runs past the end of the file"},
        {good.substr(0, spans[last].at),
         "page 6 at byte " + lastAt + ": the file ends before the stream's last page (cut short)"},
        {good.substr(0, spans[last].at + 20),
         "page 6 at byte " + lastAt + ": cut short inside the page header"},
        {flipped,
         "page 3 at byte " + std::to_string(spans[3].at) + ": checksum mismatch (the page is damaged)"},
        {withoutPage2, "page 2 at byte " + std::to_string(spans[2].at) +
                           ": sequence number 3 where 2 was due (a page is missing or repeated)"},
        {good + "junk", "byte " + std::to_string(good.size()) + ": bytes after the stream's last page"},
        {good + good, "byte " + std::to_string(good.size()) + ": bytes after the stream's last page"},
        {withPageEdited(good, 0, [](std::string& p) { p[5] = 0; }),
         "page 0 at byte 0: the first page does not begin a stream"},
        {withPageEdited(good, 4, [](std::string& p) { p[5] = 0x02; }),
         "page 4 at byte " + std::to_string(spans[4].at) +
             ": a second stream begins (a clip holds one stream)"},
        {withPageEdited(good, 2, [](std::string& p) { putLittleEndian(p, 14, 7, 4); }),
         "page 2 at byte " + std::to_string(spans[2].at) +
             ": serial number 7 where the stream's is 1 (a clip holds one stream)"},
        {withPageEdited(good, 3, [](std::string& p) { p[4] = 1; }),
         "page 3 at byte " + std::to_string(spans[3].at) + ": stream structure version 1 (only 0 exists)"},
        {withPageEdited(good, 3, [](std::string& p) { p[5] = 0x08; }),
         "page 3 at byte " + std::to_string(spans[3].at) + ": unknown header flags 0x08"},
        {withPageEdited(good, 3, [](std::string& p) { p[5] = 0x01; }),
         "page 3 at byte " + std::to_string(spans[3].at) + ": continues a packet that the page before ended"},
        {withPageEdited(good, last, [](std::string& p) { p[5] = 0; }),
         "page 7 at byte " + std::to_string(good.size()) +
             ": the file ends before the stream's last page (cut short)"},
        {withPageEdited(good, 4, [](std::string& p) { putLittleEndian(p, 6, 100, 8); }),
         "page 4 at byte " + std::to_string(spans[4].at) + ": granule position 100 goes back from 37696"},
        {withPageEdited(good, 4,
                        [](std::string& p) { putLittleEndian(p, 6, static_cast<std::uint64_t>(-5), 8); }),
         "page 4 at byte " + std::to_string(spans[4].at) + ": negative granule position -5"},
        {withPageEdited(good, last,
                        [](std::string& p) { putLittleEndian(p, 6, static_cast<std::uint64_t>(-1), 8); }),
         "page 6 at byte " + lastAt + ": the stream's last page gives no granule position"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const ef::Result<ef::OggStream> stream = ef::walkOggPages(c.bytes);
        // The error exists only on a refusal, so an accepted stream ends the test here and the
        // cases after it do not run.
        ASSERT_FALSE(stream.ok());
        EXPECT_EQ(stream.error().line(), c.error);
    }
}

// A segment of 255 bytes says that its packet goes on, a shorter one ends it. The pages built here
// carry right checksums and rising sequence numbers, which leaves the continued flag and the open
// packet as the only things that can be wrong.
TEST(OggPages, APacketLeftOpenGoesOnInTheNextPage) {
    using eftest::oggPage;
    constexpr unsigned kFirst = 0x02, kLast = 0x04, kContinued = 0x01;
    const std::string opens = oggPage(kFirst, -1, 0, {255});  // ends inside its packet
    // The first page takes 27 + 1 + 255 = 283 bytes, so page 1 starts at byte 283.
    const std::string at = " at byte " + std::to_string(opens.size()) + ": ";
    struct Case {
        std::string bytes;
        std::string error;  // empty: accepted
    };
    const Case cases[] = {
        {opens + oggPage(kContinued | kLast, 9, 1, {10}), ""},
        {opens + oggPage(kLast, 9, 1, {10}),
         "page 1" + at + "does not continue the packet the page before left open"},
        {opens + oggPage(kContinued | kLast, 9, 1, {255}),
         "page 1" + at + "the stream's last page ends inside a packet"},
        // A page without segments changes nothing: the packet is still open after it.
        {opens + oggPage(kContinued, -1, 1, {}) + oggPage(kContinued | kLast, 9, 2, {10}), ""},
        {oggPage(kFirst | kLast, 0, 0, {}), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const ef::Result<ef::OggStream> stream = ef::walkOggPages(c.bytes);
        // An accepted stream counts as an empty text, so one comparison serves both outcomes, and
        // error() is called only on a refusal.
        EXPECT_EQ(stream ? "" : stream.error().line(), c.error);
    }
}

}  // namespace
