// The committed clips are byte for byte what sfxgen's encoder writes now. That holds for one version of
// libvorbis on one kind of machine: the encoder draws no random numbers, but its floating-point analysis
// may round otherwise elsewhere, and its vendor string names its version. Desktop only: the browser build
// has no encoder, and checks the decoded clips alone (SoundContent).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/sfxgen/SoundBank.h"
#include "tools/sfxgen/VorbisEncoder.h"

namespace {

const std::filesystem::path kAudio = std::filesystem::path(EDGEFALL_SOURCE_DIR) / "data" / "audio";

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(SoundFiles, CommittedClipsAreWhatTheGeneratorWrites) {
    for (const ef::AudioClip& clip : sfxgen::allClips()) {
        const ef::Result<std::string> written = sfxgen::encodeVorbis(clip);
        ASSERT_TRUE(written.ok()) << written.error().line();
        EXPECT_TRUE(readFile(kAudio / clip.name) == written.value())
            << "data/audio/" << clip.name << " is stale: run `sfxgen data` and commit it";
    }
}

}  // namespace
