// The mix of a crowded shipped fight, as a player would hear it: the bot plays environment 12's level
// (about 40 knock-outs in 36 s) through the real executable, which captures the mix in step with the
// frames. The sum of the voices passes full scale there, so the master limiter has work to do; what comes
// out peaks at -1 dBFS at most, and no sample sits at the rails.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavCodec.h"
#include "tests/support/FailureText.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kEnvironment = 12;
constexpr int kCeiling = 29204;  // -1 dBFS of a 16-bit sample: round(32767 * 10^(-1/20))

TEST(MixNeverClips, ACrowdedFightPeaksUnderOneDecibelBelowFullScale) {
    const eftest::TempFolder scratch;
    const std::filesystem::path& folder = scratch.path();
    std::ofstream(folder / "prefs.json") << R"({"ints": {"EnvironmentNumber": )" << kEnvironment
                                         << R"(, "LevelNumber": )" << kEnvironment << R"(}, "strings": {}})";
    const std::filesystem::path mix = folder / "mix.wav", report = folder / "report.json";
    const std::string command = std::string("\"") + EDGEFALL_EXECUTABLE +
                                "\" --headless --scene 1 --bot --capture-audio \"" + mix.string() +
                                "\" --report \"" + report.string() + "\" --data-dir \"" + folder.string() +
                                "\" >/dev/null 2>\"" + (folder / "err.txt").string() + "\"";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n"
                                                               << eftest::readText(folder / "err.txt");

    const nlohmann::json state = nlohmann::json::parse(eftest::readText(report));
    const nlohmann::json& before = state["audio"]["mix"];
    EXPECT_GT(before["clipped_before_limiter"].get<int>(), 0)
        << "the fight is crowded: the sum of its voices passes full scale";

    const ef::Result<ef::AudioClip> read = ef::readWavFile(mix);
    ASSERT_EQ(eftest::failureOf(read), "");
    const ef::AudioClip& captured = read.value();
    EXPECT_EQ(captured.sampleRate, 44100);
    EXPECT_EQ(captured.channels, 1);
    EXPECT_NEAR(static_cast<double>(captured.frameCount()) / 44100.0, state["time"].get<double>(), 0.1)
        << "the whole run, in step with its frames";
    int peak = 0, atTheRails = 0;
    for (const std::int16_t sample : captured.samples) {
        const int size = std::abs(static_cast<int>(sample));
        peak = std::max(peak, size);
        if (size >= 32767) ++atTheRails;
    }
    EXPECT_LE(peak, kCeiling) << "peak " << 20.0 * std::log10(peak / 32768.0) << " dBFS";
    EXPECT_GT(peak, kCeiling * 9 / 10) << "limited, not turned down";
    EXPECT_EQ(atTheRails, 0) << "clipped samples";
}

}  // namespace
