// The clip files of an audio folder: the extension chooses the reader, and any other file is refused.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/ClipFile.h"
#include "platform/audio/WavCodec.h"
#include "tests/support/TempFolder.h"

namespace {

// Writes four small files to a scratch folder and reads them back, whole or header only, to show
// that the extension picks the reader and the content does not. The Ogg sample comes from the
// source tree, so the build must define EDGEFALL_SOURCE_DIR.
const std::filesystem::path kOgg =
    std::filesystem::path(EDGEFALL_SOURCE_DIR) / "tests/platform/audio/fuzz-corpus/ogg/stereo-tone.ogg";

TEST(ClipFile, TheExtensionChoosesTheReader) {
    const eftest::TempFolder scratch;
    ef::AudioClip tone;
    tone.sampleRate = 22050;
    tone.samples = {0, 100, -100, 0};
    eftest::writeText(scratch.path() / "tone.wav", ef::encodeWav(tone));
    eftest::writeText(scratch.path() / "tone.ogg", eftest::readText(kOgg));
    // Valid Ogg bytes under a foreign extension: the refusal can come from the name alone.
    eftest::writeText(scratch.path() / "tone.mp3", eftest::readText(kOgg));
    // The reverse case: the extension is accepted, so the Ogg reader gets WAV bytes and has to
    // refuse them.
    eftest::writeText(scratch.path() / "wav-inside.ogg", ef::encodeWav(tone));

    const ef::Result<ef::AudioClip> wav = ef::readClipFile(scratch.path() / "tone.wav");
    ASSERT_TRUE(wav.ok()) << wav.error().line();
    EXPECT_EQ(wav.value().name, "tone.wav");
    EXPECT_EQ(wav.value().samples, tone.samples);
    const ef::Result<ef::AudioClip> ogg = ef::readClipHeader(scratch.path() / "tone.ogg");
    ASSERT_TRUE(ogg.ok()) << ogg.error().line();
    EXPECT_EQ(ogg.value().name, "tone.ogg");
    EXPECT_EQ(ogg.value().sampleRate, 48000);
    // 4800 frames at 48000 a second are 0.1 s, known here from the header read.
    EXPECT_EQ(ogg.value().frameCount(), 4800u);

    for (const char* name : {"tone.mp3", "wav-inside.ogg"}) {
        const std::filesystem::path path = scratch.path() / name;
        const ef::Result<ef::AudioClip> whole = ef::readClipFile(path), header = ef::readClipHeader(path);
        ASSERT_FALSE(whole.ok()) << name;
        ASSERT_FALSE(header.ok()) << name;
        // Both ways of reading must give the same message for the same bad file.
        EXPECT_EQ(whole.error().line(), header.error().line());
        // rfind from position 0 matches at the start or nowhere, so the message has to begin with
        // the path.
        EXPECT_EQ(whole.error().line().rfind(path.string() + ": ", 0), 0u) << whole.error().line();
    }
    EXPECT_EQ(ef::readClipFile(scratch.path() / "tone.mp3").error().line(),
              (scratch.path() / "tone.mp3").string() + ": not a clip file (.ogg or .wav)");
}

}  // namespace
