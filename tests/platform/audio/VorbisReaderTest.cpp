// The Ogg Vorbis clip files: decoded whole with their format and exact length, read for the header only
// without decoding, and refused with the file and the place when the container, the headers or the audio
// are damaged.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/audio/VorbisReader.h"
#include "tests/platform/audio/OggPageEdit.h"
#include "tests/support/TempFolder.h"

namespace {

// Fixtures written by sfxgen's encoder (and seeds of the reader's fuzz target): two seconds of a 440 Hz
// tone at 0.3 of full scale in uniform noise of ±0.2 (mono, 44.1 kHz, 88200 frames); a tenth of a second
// of 660 Hz at 0.5 at 48 kHz on the left channel with the right one silent (4800 frames); a stream of no
// frames.
const std::filesystem::path kFixtures =
    std::filesystem::path(EDGEFALL_SOURCE_DIR) / "tests/platform/audio/fuzz-corpus/ogg";
const double kHissRms =
    std::sqrt(0.3 * 0.3 / 2 + 0.2 * 0.2 / 3);  // of full scale: the tone's and the noise's

std::string fixture(const char* name) {
    return eftest::readText(kFixtures / name);
}

// Where the comment header starts in the second page of a fixture: it opens the page's body, after the
// 27 bytes of header and the segment table (the vendor string's length at 7 of the packet).
std::size_t commentsAt(const std::string& page) {
    return 27 + static_cast<unsigned char>(page[26]);
}

int peakOf(const ef::AudioClip& clip, int channel) {
    int peak = 0;
    for (std::size_t i = static_cast<std::size_t>(channel); i < clip.samples.size(); i += 2)
        peak = std::max(peak, std::abs(static_cast<int>(clip.samples[i])));
    return peak;
}

TEST(VorbisReader, AClipDecodesWholeWithItsFormatAndExactLength) {
    const ef::Result<ef::AudioClip> mono = ef::decodeVorbis(fixture("mono-hiss.ogg"));
    ASSERT_TRUE(mono.ok()) << mono.error().line();
    EXPECT_EQ(mono.value().sampleRate, 44100);
    EXPECT_EQ(mono.value().channels, 1);
    EXPECT_EQ(mono.value().frameCount(), 88200u) << "no encoder delay, no padding";
    EXPECT_EQ(mono.value().framesInFile, 88200u);
    double energy = 0.0;
    for (const std::int16_t s : mono.value().samples) energy += static_cast<double>(s) * s;
    EXPECT_NEAR(std::sqrt(energy / 88200.0), kHissRms * 32767, 0.1 * kHissRms * 32767);

    const ef::Result<ef::AudioClip> stereo = ef::decodeVorbis(fixture("stereo-tone.ogg"));
    ASSERT_TRUE(stereo.ok()) << stereo.error().line();
    EXPECT_EQ(stereo.value().sampleRate, 48000);
    EXPECT_EQ(stereo.value().channels, 2);
    EXPECT_EQ(stereo.value().frameCount(), 4800u);
    EXPECT_NEAR(peakOf(stereo.value(), 0), 0.5 * 32767, 0.05 * 32767) << "the tone is on the left";
    EXPECT_LT(peakOf(stereo.value(), 1), 0.01 * 32767) << "the right channel is silent";

    const ef::Result<ef::AudioClip> empty = ef::decodeVorbis(fixture("no-frames.ogg"));
    ASSERT_TRUE(empty.ok()) << empty.error().line();
    EXPECT_EQ(empty.value().frameCount(), 0u);
}

TEST(VorbisReader, AHeaderReadGivesTheFormatAndLengthWithoutDecoding) {
    const eftest::TempFolder scratch;
    const std::filesystem::path path = scratch.path() / "stereo.ogg";
    eftest::writeText(path, fixture("stereo-tone.ogg"));
    const ef::Result<ef::AudioClip> header = ef::readVorbisHeader(path);
    ASSERT_TRUE(header.ok()) << header.error().line();
    EXPECT_EQ(header.value().name, "stereo.ogg");
    EXPECT_EQ(header.value().sampleRate, 48000);
    EXPECT_EQ(header.value().channels, 2);
    EXPECT_FALSE(header.value().hasSamples());
    EXPECT_EQ(header.value().frameCount(), 4800u);
    EXPECT_DOUBLE_EQ(header.value().seconds(), 0.1);

    const ef::Result<ef::AudioClip> whole = ef::readVorbisFile(path);
    ASSERT_TRUE(whole.ok()) << whole.error().line();
    EXPECT_EQ(whole.value().name, "stereo.ogg");
    EXPECT_EQ(whole.value().samples, ef::decodeVorbis(fixture("stereo-tone.ogg")).value().samples);
}

TEST(VorbisReader, ADamagedClipIsRefusedWithThePlace) {
    using eftest::putLittleEndian;
    using eftest::withPageEdited;
    const std::string good = fixture("mono-hiss.ogg");
    const std::size_t last = eftest::oggPageSpans(good).size() - 1;
    // The identification header: its packet starts at byte 28 of the first page (27 of header, one
    // segment); the version at 7 of the packet, the channels at 11, the sample rate at 12, the block sizes
    // at 28.
    constexpr std::size_t kVersionAt = 28 + 7, kChannelsAt = 28 + 11, kRateAt = 28 + 12,
                          kBlockSizesAt = 28 + 28;
    struct Case {
        std::string bytes;
        std::string error;
        bool inTheHeaders;  // found by a header read too, not only by decoding
    };
    const Case cases[] = {
        {good.substr(0, good.size() / 2), "page 3 at byte 7785: cut short", true},
        {withPageEdited(good, 0, [](std::string& p) { p[kChannelsAt] = 3; }),
         "the Vorbis headers: 3 channels; clips are mono or stereo", true},
        {withPageEdited(good, 0, [](std::string& p) { putLittleEndian(p, kRateAt, 4000, 4); }),
         "the Vorbis headers: sample rate 4000 Hz is out of range", true},
        {withPageEdited(good, 0, [](std::string& p) { p[29] = 'V'; }),
         "the Vorbis headers: the first packet is not a Vorbis identification header", true},
        {withPageEdited(good, 0, [](std::string& p) { p[kVersionAt] = 1; }),
         "the Vorbis headers: Vorbis version 1 (only 0 exists)", true},
        {withPageEdited(good, 0, [](std::string& p) { p[kBlockSizesAt] = static_cast<char>(0xB5); }),
         "the Vorbis headers: block sizes 2^5 and 2^11 (from 2^6 to 2^13, the short one first)", true},
        // The first page alone, marked as the last too.
        {withPageEdited(good, 0, [](std::string& p) { p[5] = 0x06; }).substr(0, 58),
         "the Vorbis headers: the stream ends before its three Vorbis headers", true},
        // Lengths in the comment header that run past it: the decoder would allocate for them.
        {withPageEdited(good, 1,
                        [](std::string& p) { putLittleEndian(p, commentsAt(p) + 7, 0xFFFFFFFF, 4); }),
         "the Vorbis headers: the comment header's lengths run past its end", true},
        {withPageEdited(good, 1,
                        [](std::string& p) {
                            const std::size_t vendor = static_cast<unsigned char>(p[commentsAt(p) + 7]);
                            putLittleEndian(p, commentsAt(p) + 11 + vendor, 0x10000000, 4);
                        }),
         "the Vorbis headers: the comment header's lengths run past its end", true},
        {withPageEdited(good, 1, [](std::string& p) { std::fill(p.begin() + 200, p.end(), '\xff'); }),
         "the Vorbis headers: a damaged setup header", true},
        {withPageEdited(good, last, [](std::string& p) { putLittleEndian(p, 6, 700ull * 44100, 8); }),
         "the last page: the stream says it lasts 700 s; a clip lasts at most 600 s", true},
        // Garbage in the middle of an audio page, behind a right checksum: the decoder loses its way, and
        // the frames it gives fall short.
        {withPageEdited(good, 3, [](std::string& p) { std::fill(p.begin() + 100, p.end() - 50, 'x'); }),
         "frame 72072: the audio stops 16128 frames before the length the stream gives", false},
        {withPageEdited(good, last, [](std::string& p) { putLittleEndian(p, 6, 88200 + 5000, 8); }),
         "frame 88320: the audio stops 4880 frames before the length the stream gives", false},
    };
    // The same damage is found in memory and in a file, read whole or for its header.
    const eftest::TempFolder scratch;
    const std::filesystem::path path = scratch.path() / "damaged.ogg";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const ef::Result<ef::AudioClip> clip = ef::decodeVorbis(c.bytes);
        ASSERT_FALSE(clip.ok());
        EXPECT_EQ(clip.error().line().substr(0, c.error.size()), c.error) << "gave: " << clip.error().line();
        eftest::writeText(path, c.bytes);
        const ef::Result<ef::AudioClip> whole = ef::readVorbisFile(path), header = ef::readVorbisHeader(path);
        ASSERT_FALSE(whole.ok());
        EXPECT_EQ(whole.error().line(), path.string() + ": " + clip.error().line());
        if (c.inTheHeaders) {
            ASSERT_FALSE(header.ok());
            EXPECT_EQ(header.error().line(), whole.error().line());
        } else {
            EXPECT_TRUE(header.ok()) << "the header read decodes nothing";
        }
    }
}

TEST(VorbisReader, AFileErrorNamesTheFile) {
    const eftest::TempFolder scratch;
    const std::filesystem::path path = scratch.path() / "riff.ogg";
    eftest::writeText(path, "RIFF....WAVEjunk");
    const ef::Result<ef::AudioClip> wrong = ef::readVorbisFile(path);
    ASSERT_FALSE(wrong.ok());
    EXPECT_EQ(wrong.error().line(), path.string() + ": not an Ogg file");
    const ef::Result<ef::AudioClip> missing = ef::readVorbisHeader(scratch.path() / "missing.ogg");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().file, (scratch.path() / "missing.ogg").string());
}

}  // namespace
