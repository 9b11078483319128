// The clip file format: what is written reads back, and a damaged file is refused with the reason.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/WavCodec.h"
#include "tests/support/FailureText.h"
#include "tests/support/TempFolder.h"

namespace {

// Three frames of left and right samples, 12 bytes in the file. They include both ends of the
// 16-bit range, so a codec that clips or rescales would not give them back. The sizes and offsets
// in the tests below rest on this clip.
ef::AudioClip stereoClip() {
    ef::AudioClip clip;
    clip.name = "test.wav";
    clip.sampleRate = 48000;
    clip.channels = 2;
    clip.samples = {0, -1, 32767, -32768, 1234, -4321};
    return clip;
}

TEST(WavCodec, WhatIsWrittenReadsBackWithItsFormat) {
    const std::string bytes = ef::encodeWav(stereoClip());
    EXPECT_EQ(bytes.size(), 44u + 12u) << "the canonical header and the samples";
    const ef::Result<ef::AudioClip> read = ef::decodeWav(bytes);
    // An empty text from failureOf means success; the assertion has to come before value() is
    // used.
    ASSERT_EQ(eftest::failureOf(read), "");
    EXPECT_EQ(read.value().sampleRate, 48000);
    EXPECT_EQ(read.value().channels, 2);
    EXPECT_EQ(read.value().samples, stereoClip().samples);
    EXPECT_EQ(read.value().frameCount(), 3u);

    // Unknown chunks (and their padding) are skipped.
    std::string withList = bytes.substr(0, 36) + std::string("LIST\x03\0\0\0abc\0", 12) + bytes.substr(36);
    // The LIST chunk sits between fmt and data. Its size of 3 is odd, so a padding byte follows: 8
    // + 3 + 1 = 12 bytes. The RIFF size at byte 4 is not raised to match, and the file must still
    // be read.
    const ef::Result<ef::AudioClip> skipped = ef::decodeWav(withList);
    ASSERT_EQ(eftest::failureOf(skipped), "");
    EXPECT_EQ(skipped.value().samples, stereoClip().samples);
}

TEST(WavCodec, ADamagedFileIsRefusedWithTheReason) {
    const std::string good = ef::encodeWav(stereoClip());
    // Overwrites bytes in a copy without changing its length, so each offset stays that of the
    // 44-byte header: format at 20, channels at 22, rate at 24, bits at 34, the data chunk's id at
    // 36 and its size at 40. Values with zero bytes are passed with their length, as a bare
    // literal would end at the first zero.
    const auto patched = [&](std::size_t at, const std::string& bytes) {
        return std::string(good).replace(at, bytes.size(), bytes);
    };
    struct Case {
        std::string bytes;
        const char* error;
    };
    // Cut to 50 bytes, the file holds 6 of the 12 bytes its data chunk announces. With the size
    // set to 5 and the file cut to 49, the chunk fits exactly, but 5 is no multiple of the 4 bytes
    // in a stereo frame. Renaming fmt to "junk" makes it an unknown chunk, so the data chunk is
    // met first.
    const Case cases[] = {
        {"RIFF", "not a RIFF/WAVE file"},
        {patched(20, std::string("\x03\0", 2)), "format 3 is not integer PCM"},
        {patched(34, std::string("\x08\0", 2)), "8 bits per sample"},
        {patched(22, std::string("\x06\0", 2)), "6 channels"},
        {patched(24, std::string("\x10\0\0\0", 4)), "sample rate 16 Hz is out of range"},
        {good.substr(0, 50), "the data chunk runs past the end"},
        {patched(40, std::string("\x05\0\0\0", 4)).substr(0, 49), "whole sample frames"},
        {good.substr(0, 36), "no data chunk"},
        {patched(12, "junk"), "the data chunk comes before the fmt chunk"},
        // A chunk id of control bytes is quoted escaped, on one line.
        {patched(36, std::string("\n\0ta\xff\xff\0\0", 8)), "the \\n\\x00ta chunk runs past the end"},
    };
    // The same damage is found in memory, in a file read whole and in a file read for its header only.
    const eftest::TempFolder scratch;
    const std::filesystem::path path = scratch.path() / "damaged.wav";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const std::string error = eftest::failureOf(ef::decodeWav(c.bytes));
        EXPECT_NE(error.find(c.error), std::string::npos) << "gave: " << error;
        EXPECT_TRUE(eftest::isOnePrintableLine(error)) << error;
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before the reads below. Opening it again empties the file of the case before.
        std::ofstream(path, std::ios::binary) << c.bytes;
        EXPECT_EQ(eftest::failureOf(ef::readWavFile(path)), path.string() + ": " + error);
        // The header read must find the cut or uneven data chunk too, though it gives no samples.
        EXPECT_EQ(eftest::failureOf(ef::readWavHeader(path)), path.string() + ": " + error);
    }
}

TEST(WavCodec, AnEmptyDataChunkIsAClipWithoutSound) {
    // The smallest such file: a 16-bit mono header at 44.1 kHz and a data chunk of 0 bytes.
    const std::string bytes(
        "RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x44\xac\0\0\x88\x58\x01\0\x02\0\x10\0data\0\0\0\0", 44);
    // A data chunk of no bytes is a valid clip, unlike a missing one, which is refused.
    const ef::Result<ef::AudioClip> read = ef::decodeWav(bytes);
    ASSERT_EQ(eftest::failureOf(read), "");
    EXPECT_EQ(read.value().frameCount(), 0u);
    EXPECT_FALSE(read.value().hasSamples());
}

TEST(WavCodec, AHeaderReadGivesTheFormatAndLengthWithoutTheSamples) {
    const eftest::TempFolder scratch;
    const std::filesystem::path path = scratch.path() / "stereo.wav";
    const std::string bytes = ef::encodeWav(stereoClip());
    // An unknown chunk before the data is skipped here too.
    std::ofstream(path, std::ios::binary)
        << bytes.substr(0, 36) + std::string("LIST\x03\0\0\0abc\0", 12) + bytes.substr(36);
    const ef::Result<ef::AudioClip> headerRead = ef::readWavHeader(path);
    ASSERT_EQ(eftest::failureOf(headerRead), "");
    const ef::AudioClip& header = headerRead.value();
    EXPECT_EQ(header.name, "stereo.wav");
    EXPECT_EQ(header.sampleRate, 48000);
    EXPECT_EQ(header.channels, 2);
    EXPECT_FALSE(header.hasSamples());
    // With no samples held, the count can only come from the data chunk's size: 12 bytes / 4 per
    // frame = 3.
    EXPECT_EQ(header.frameCount(), 3u);
    EXPECT_DOUBLE_EQ(header.seconds(), 3.0 / 48000);

    const ef::Result<ef::AudioClip> wholeRead = ef::readWavFile(path);
    ASSERT_EQ(eftest::failureOf(wholeRead), "");
    const ef::AudioClip& whole = wholeRead.value();
    EXPECT_EQ(whole.samples, stereoClip().samples);
    EXPECT_EQ(whole.frameCount(), 3u);
}

TEST(WavCodec, AFileErrorNamesTheFile) {
    const eftest::TempFolder scratch;
    const std::filesystem::path path = scratch.path() / "broken.wav";
    std::ofstream(path, std::ios::binary) << "RIFF....WAVEjunk";
    // After the 12 bytes of the RIFF header only four are left, too few for a chunk's id and size,
    // so the walk ends without a fmt chunk.
    EXPECT_EQ(eftest::failureOf(ef::readWavFile(path)), path.string() + ": no fmt chunk");
    EXPECT_NE(eftest::failureOf(ef::readWavFile(path.string() + ".missing")).find("cannot be read"),
              std::string::npos);
    std::filesystem::remove(path);
}

}  // namespace
