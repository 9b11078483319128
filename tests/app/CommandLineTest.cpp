// The command line: every flag lands in its field, and every kind of bad input is one clear line and
// exit code 2.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/CommandLine.h"

namespace {

using edgefall::CommandLine;
using edgefall::parseCommandLine;
using edgefall::RunOptions;

// Calls parseCommandLine with lists of arguments, without starting the program, and checks the
// CommandLine it returns. That result takes one of two forms: shouldExit is false and options
// holds the parsed values, or shouldExit is true and exitCode and message say how to end, with 0
// for help and version and 2 for bad input. Several tests assert on shouldExit before they look at
// options, so that a refusal stops them there. The tests share no state: even the endpoint from
// the environment is handed in as a second argument.
TEST(CommandLine, DefaultsAreTheMenuInAPortraitWindow) {
    const CommandLine parsed = parseCommandLine({});
    ASSERT_FALSE(parsed.shouldExit);
    EXPECT_EQ(parsed.options.scene, "0");
    EXPECT_EQ(parsed.options.size, (edgefall::WindowSize{540, 960}));
    EXPECT_FALSE(parsed.options.headless);
    EXPECT_FALSE(parsed.options.seconds);
    EXPECT_FALSE(parsed.options.frames);
}

TEST(CommandLine, EveryFlagLandsInItsField) {
    // All these flags go in one call, so they have to be allowed together: --at needs
    // --screenshot, and --capture-audio needs --headless. Flags that clash with one of them, such
    // as --frames with --seconds or --replay with --bot, are parsed in separate calls below. A new
    // flag belongs here only if it clashes with none of the others.
    const CommandLine parsed = parseCommandLine({"--headless",
                                                 "--data-dir",
                                                 "saves/d",
                                                 "--assets",
                                                 "assets/a",
                                                 "--scene",
                                                 "1",
                                                 "--seconds",
                                                 "2.5",
                                                 "--size",
                                                 "800x600",
                                                 "--fullscreen",
                                                 "--dev",
                                                 "--screenshot",
                                                 "s.png",
                                                 "--at",
                                                 "1.5",
                                                 "--record",
                                                 "r.txt",
                                                 "--report",
                                                 "state.json",
                                                 "--bot",
                                                 "--safe-area",
                                                 "0,96.5,0,48",
                                                 "--capture-audio",
                                                 "mix.wav"});
    ASSERT_FALSE(parsed.shouldExit) << parsed.message;
    const RunOptions& o = parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "saves/d");
    EXPECT_EQ(o.assetsDir, "assets/a");
    EXPECT_EQ(o.scene, "1");
    // Exact comparison works for these numbers because 2.5, 1.5 and 96.5 are sums of powers of
    // two, which floating point holds without rounding. A value such as 0.1 would need more care.
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.size, (edgefall::WindowSize{800, 600}));
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(o.development);
    EXPECT_EQ(o.screenshotFile, "s.png");
    EXPECT_EQ(o.screenshotAt, 1.5);
    EXPECT_EQ(o.recordFile, "r.txt");
    EXPECT_EQ(o.reportFile, "state.json");
    EXPECT_EQ(o.player, edgefall::AutoPlayer::Bot);
    // The argument's order is LEFT,TOP,RIGHT,BOTTOM, so 96.5 is the top inset and 48 the bottom
    // one; the two differ so that swapping them would show.
    EXPECT_EQ(o.safeArea, (ef::ScreenInsets{0, 96.5f, 0, 48}));
    EXPECT_EQ(o.audioCaptureFile, "mix.wav");

    // --seed and --levels are refused without an automatic player, so they are tested together
    // with --player.
    const CommandLine beginner = parseCommandLine({"--player", "beginner", "--seed", "7", "--levels", "3"});
    ASSERT_FALSE(beginner.shouldExit) << beginner.message;
    EXPECT_EQ(beginner.options.player, edgefall::AutoPlayer::Beginner);
    EXPECT_EQ(beginner.options.seed, 7u);
    EXPECT_EQ(beginner.options.levels, 3);
    EXPECT_EQ(parseCommandLine({"--player", "standing"}).options.player, edgefall::AutoPlayer::Standing);

    // --frames is tested here because the long list above already limits the run with --seconds,
    // and the two may not be given together.
    const CommandLine replay = parseCommandLine({"--replay", "r.txt", "--frames", "120"});
    ASSERT_FALSE(replay.shouldExit) << replay.message;
    EXPECT_EQ(replay.options.replayFile, "r.txt");
    EXPECT_EQ(replay.options.frames, 120);
}

TEST(CommandLine, HelpExitsCleanlyWithTheUsage) {
    const CommandLine parsed = parseCommandLine({"--help"});
    EXPECT_TRUE(parsed.shouldExit);
    EXPECT_EQ(parsed.exitCode, 0);
    EXPECT_NE(parsed.message.find("--screenshot"), std::string::npos);
    EXPECT_NE(parsed.message.find("--version"), std::string::npos);
}

TEST(CommandLine, VersionIsOneLineNamingTheProgram) {
    // --headless comes first to show that --version ends the run even when it is not the first
    // argument.
    const CommandLine parsed = parseCommandLine({"--headless", "--version"});
    EXPECT_TRUE(parsed.shouldExit);
    EXPECT_EQ(parsed.exitCode, 0);
    // "NAME VERSION" on one line, VERSION as three numbers: the form the manual page generator reads.
    // (Checked by hand: <regex> trips GCC 12's uninitialised-use warning in the sanitizer build.)
    const std::string prefix = "edgefall ";
    // rfind with position 0 can match only at the very start, so this is a "starts with" test: it
    // gives 0 on a match and npos otherwise.
    ASSERT_EQ(parsed.message.rfind(prefix, 0), 0u) << parsed.message;
    const std::string version = parsed.message.substr(prefix.size());
    int numbers = 0;
    // Splits the version at its dots. For "1.2.3" the parts begin at 0, 2 and 4, and then at
    // becomes 6, past the size of 5, which ends the loop. The condition is <= so that a trailing
    // dot still yields an empty last part, which the digit check rejects. A line break in the
    // version fails the same check.
    for (std::size_t at = 0; at <= version.size();) {
        // The last part has no dot after it and find returns npos. Without the min, dot + 1 would
        // wrap round to 0 and the loop would start over for ever.
        const std::size_t dot = std::min(version.find('.', at), version.size());
        const std::string part = version.substr(at, dot - at);
        EXPECT_TRUE(!part.empty() && part.find_first_not_of("0123456789") == std::string::npos)
            << parsed.message;
        ++numbers;
        at = dot + 1;
    }
    EXPECT_EQ(numbers, 3) << parsed.message;
}

// The arguments go to the parser as they stand, with no shell between, so one with a space inside
// or an empty one needs no quoting.
struct BadCase {
    std::vector<std::string> arguments;
    std::string mentions;  // the message names the culprit
};

TEST(CommandLine, BadInputIsOneLineAndExitCodeTwo) {
    // The limits fit together at 60 frames a second: 1000000 seconds are 60000000 frames, and one
    // frame is about 0.0167 seconds, so 0.01 is too short. 1e400 is too large for a double, while
    // 1e-300 fits in one but is far below a frame; 99999999999999999999 is more than 64 bits hold.
    // Other rows pair flags that are good alone but refused together, or leave out the flag that
    // another depends on.
    const std::vector<BadCase> cases = {
        {{"--bogus"}, "--bogus"},
        {{"--seconds"}, "--seconds"},
        {{"--seconds", "soon"}, "soon"},
        {{"--seconds", "-1"}, "-1"},
        {{"--seconds", "0"}, "0"},
        {{"--seconds", "NaN"}, "'NaN'"},
        {{"--seconds", "nan"}, "'nan'"},
        {{"--seconds", "inf"}, "'inf'"},
        {{"--seconds", "1e400"}, "at least one frame (1/60) and at most 1000000, got '1e400'"},
        {{"--seconds", "1e-300"}, "--seconds: expected simulated seconds of at least one frame"},
        {{"--seconds", "0.01"}, "got '0.01'"},
        {{"--bot", "--levels", "0"},
         "--levels: expected a whole number of levels from 1 to 1000000, got '0'"},
        {{"--bot", "--levels", "-3"}, "got '-3'"},
        {{"--bot", "--levels", "2.5"}, "got '2.5'"},
        {{"--levels", "2"}, "--bot"},
        {{"--seconds", "1000000.5"}, "at most 1000000"},
        {{"--frames", "2.5"}, "2.5"},
        {{"--frames", "0"}, "0"},
        {{"--frames", "99999999999999999999"}, "from 1 to 60000000, got '99999999999999999999'"},
        {{"--frames", "60000001"}, "from 1 to 60000000"},
        {{"--screenshot", "a.png", "--at", "nan"}, "--at"},
        {{"--screenshot", "a.png", "--at", "inf"}, "--at: expected simulated seconds from 0 to 1000000"},
        {{"--data-dir", ""}, "--data-dir: the name is empty"},
        {{"--assets", ""}, "--assets"},
        {{"--report", ""}, "--report"},
        {{"--replay", "r.txt", "--scene", "1"}, "--scene"},
        {{"--seconds", "1", "--frames", "10"}, "--frames"},
        {{"--size", "540"}, "540"},
        {{"--size", "0x960"}, "0x960"},
        {{"--size", "540x"}, "540x"},
        {{"--size", "axb"}, "axb"},
        {{"--size", "540x960x2"}, "540x960x2"},
        {{"--size", "99999x10"}, "99999x10"},
        {{"--safe-area", "10,20,30"}, "--safe-area: expected LEFT,TOP,RIGHT,BOTTOM"},
        {{"--safe-area", "10,20,30,40,50"}, "10,20,30,40,50"},
        {{"--safe-area", "0,-1,0,0"}, "0,-1,0,0"},
        {{"--safe-area", "0,nan,0,0"}, "0,nan,0,0"},
        {{"--safe-area", "0,0,0,99999"}, "99999"},
        {{"--at", "2"}, "--screenshot"},
        {{"--screenshot", "a.png", "--at", "-1"}, "-1"},
        {{"--scene", ""}, "scene"},
        {{"--record", "same.txt", "--replay", "same.txt"}, "same.txt"},
        {{"--bot", "--replay", "r.txt"}, "--bot"},
        {{"--capture-audio", "mix.wav"}, "--capture-audio needs --headless"},
        {{"--headless", "--capture-audio", ""}, "--capture-audio: the name is empty"},
        {{"--player", "beginner", "--replay", "r.txt"}, "--player"},
        {{"--player", "expert"}, "--player: expected bot, beginner or standing, got 'expert'"},
        {{"--bot", "--player", "beginner"}, "--player"},
        {{"--levels", "3"}, "--levels: only with --bot or --player"},
        {{"--seed", "3"}, "--seed"},
        {{"stray"}, "stray"},
        {{"--analytics-endpoint", "ftp://example.org/in"}, "ftp://example.org/in"},
        {{"--analytics-endpoint", "http://"}, "--analytics-endpoint"},
        {{"--analytics-endpoint", "https:///events"}, "https:///events"},
        {{"--analytics-endpoint", "http://exa mple.org"}, "exa mple.org"},
        {{"--analytics-endpoint", "example.org"}, "example.org"},
    };
    for (const BadCase& c : cases) {
        std::string joined;
        // The joined text only labels a failure with its row; the parser gets the separate
        // arguments.
        for (const auto& a : c.arguments) joined += a + " ";
        SCOPED_TRACE(joined);
        const CommandLine parsed = parseCommandLine(c.arguments);
        EXPECT_TRUE(parsed.shouldExit);
        EXPECT_EQ(parsed.exitCode, 2);
        // The message must not bring a line break of its own, not even at its end. The
        // executable's error output is this text followed by one.
        EXPECT_EQ(parsed.message.find('\n'), std::string::npos) << parsed.message;
        EXPECT_EQ(parsed.message.rfind("edgefall: ", 0), 0u) << parsed.message;
        EXPECT_NE(parsed.message.find(c.mentions), std::string::npos) << parsed.message;
        EXPECT_LT(parsed.message.size(), 200u) << "readable: " << parsed.message;
    }
}

TEST(CommandLine, LimitsAreTakenUpToTheirBounds) {
    const CommandLine seconds =
        parseCommandLine({"--seconds", "1000000", "--screenshot", "a.png", "--at", "0"});
    ASSERT_FALSE(seconds.shouldExit) << seconds.message;
    EXPECT_EQ(seconds.options.seconds, 1e6);
    EXPECT_EQ(seconds.options.screenshotAt, 0.0);
    const CommandLine frames = parseCommandLine({"--frames", "60000000"});
    ASSERT_FALSE(frames.shouldExit) << frames.message;
    EXPECT_EQ(frames.options.frames, 60'000'000);
}

TEST(CommandLine, TheAnalyticsEndpointComesFromTheFlagOrElseTheEnvironment) {
    // This stands for the environment variable's value. Passing it in keeps the test from changing
    // the environment of its own process.
    const std::optional<std::string> variable = "https://collect.example.org/events";
    EXPECT_EQ(parseCommandLine({}).options.analyticsEndpoint, "");
    EXPECT_EQ(parseCommandLine({}, variable).options.analyticsEndpoint, "https://collect.example.org/events");
    const CommandLine flag = parseCommandLine({"--analytics-endpoint", "http://127.0.0.1:8080/in"}, variable);
    ASSERT_FALSE(flag.shouldExit) << flag.message;
    EXPECT_EQ(flag.options.analyticsEndpoint, "http://127.0.0.1:8080/in") << "the flag wins";

    const CommandLine empty = parseCommandLine({}, std::string());
    ASSERT_FALSE(empty.shouldExit) << empty.message;
    EXPECT_EQ(empty.options.analyticsEndpoint, "") << "a variable set but empty names no endpoint";

    // The variable goes through the same kind of check as the flag, but the message names
    // EDGEFALL_ANALYTICS_URL, so the user knows which of the two to correct.
    const CommandLine bad = parseCommandLine({}, std::string("collect.example.org"));
    EXPECT_TRUE(bad.shouldExit);
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.message,
              "edgefall: EDGEFALL_ANALYTICS_URL: expected an http:// or https:// address with a host, got "
              "'collect.example.org'");
    // The flag has to be chosen before the variable is checked. Checking both first would let a
    // bad variable stop a run that does not use it.
    EXPECT_FALSE(
        parseCommandLine({"--analytics-endpoint", "http://ok.example"}, std::string("bad")).shouldExit)
        << "a good flag leaves a bad variable unread";
}

}  // namespace
