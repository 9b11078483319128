/*
 * Turns the argument list into a CommandLine in stages: CLI11 splits the flags, the text values
 * are converted and range-checked, and rules between flags are tested last. Numbers with a range
 * are bound to strings first, so that an error can quote what was typed. The first check that
 * fails ends the parse through failure(), which starts from a fresh CommandLine, so half-read
 * options never travel with an error. Later checks read what earlier ones settled, above all the
 * chosen player, so their order matters.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include <CLI/CLI.hpp>

#include "platform/core/Clock.h"
#include "platform/core/FloatText.h"
#include "platform/core/PrintableText.h"
#include "platform/core/Result.h"
#include "platform/sdk/AnalyticsUpload.h"

namespace edgefall {

namespace {

constexpr int kBadUsage = 2;
constexpr int kLargestSide = 16384;  // pixels; larger surfaces are refused by every GL driver we know
// Longest run a limit can ask for: about eleven and a half days of play, far beyond any soak test, and
// small enough that frame counts and times stay exact.
constexpr double kMostSeconds = 1e6;
constexpr std::int64_t kMostFrames = 60'000'000;  // kMostSeconds of 1/60 s frames
// A run shorter than one frame would end before anything happened.
constexpr double kLeastSeconds = ef::Clock::kHeadlessFrame;
constexpr int kMostLevels = 1'000'000;  // levels the bot plays in a row: a soak of weeks

// std::from_chars stops at the first character that is not part of the number, so `rest == end` is
// what refuses "540px", and a number too large for an int comes back as an error. `value` can be
// overwritten even when the answer is false: "0" stores 0 and then fails the range.
bool parseSide(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && rest == end && value >= 1 && value <= kLargestSide;
}

// A number of seconds in [least, kMostSeconds] (above least unless `leastAllowed`), or nothing.
std::optional<double> parseSeconds(const std::string& text, double least, bool leastAllowed) {
    // Text that is no number, an infinity and a NaN end here, before the range is looked at.
    const std::optional<double> value = ef::parseDouble(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    // With `leastAllowed` the lower bound itself is accepted: --at 0 passes with `least` 0, and
    // --seconds passes at exactly one frame. The upper bound is always included.
    const bool inRange = leastAllowed ? *value >= least : *value > least;
    if (!inRange || *value > kMostSeconds) return std::nullopt;
    return value;
}

// The whole text must be the number: "3.5" stops at the dot and "3 " at the space, and both give
// nothing instead of 3.
std::optional<int> parseLevels(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || rest != end || value < 1 || value > kMostLevels) return std::nullopt;
    return value;
}

// The same rule as parseLevels, but in 64 bits. Digits beyond that range make from_chars report an
// error instead of wrapping round to a small count that would pass.
std::optional<std::int64_t> parseFrames(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || rest != end || value < 1 || value > kMostFrames) return std::nullopt;
    return value;
}

// "LEFT,TOP,RIGHT,BOTTOM", pixels, each from 0 to kLargestSide.
bool parseInsets(const std::string& text, ef::ScreenInsets& insets) {
    // Cuts the text at three commas and takes the rest as the fourth number. For "0,44,0,34" the
    // pieces start at 0, 2, 5 and 7 and end at 1, 4, 6 and 9, which gives left 0, top 44, right 0
    // and bottom 34.
    float values[4] = {};
    std::size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        // The last piece runs to the end of the text, so a fifth value stays inside it, comma
        // included, and is not silently dropped. Too few commas end at the npos test.
        const std::size_t comma = i < 3 ? text.find(',', at) : text.size();
        if (comma == std::string::npos) return false;
        const char* begin = text.data() + at;
        const char* end = text.data() + comma;
        const std::optional<float> value =
            ef::parseFloat(std::string_view(begin, static_cast<std::size_t>(end - begin)));
        // Written as a negated range so that a NaN, for which every comparison is false, is
        // refused too.
        if (!value || !(*value >= 0.0f && *value <= kLargestSide)) return false;
        values[i] = *value;
        at = comma + 1;
    }
    // Assigned only once all four numbers are good, so a false return leaves the caller's insets
    // as they were.
    insets = {values[0], values[1], values[2], values[3]};
    return true;
}

// The message often quotes what the user typed, so the whole line passes through printableText
// before anyone prints it. The options in the result are the defaults.
CommandLine failure(std::string message) {
    CommandLine result;
    result.shouldExit = true;
    result.exitCode = kBadUsage;
    result.message = ef::printableText("edgefall: " + std::move(message));
    return result;
}

// Shared by the flag and the environment variable; the caller puts the name of the one at fault in
// front.
std::string badEndpoint(const std::string& url) {
    return "expected an http:// or https:// address with a host, got '" + url + "'";
}

// Rules that involve more than one flag.
ef::Result<> crossCheck(const RunOptions& options) {
    // The names are compared as text. The emptiness test comes first because two flags that were
    // both left out also compare equal.
    if (!options.recordFile.empty() && options.recordFile == options.replayFile)
        return ef::Error::because("--record and --replay name the same file '" + options.recordFile + "'");
    // --bot and --player have both been turned into `player` by now, so one test covers the two.
    if (options.player != AutoPlayer::None && !options.replayFile.empty())
        return ef::Error::because("--bot or --player and --replay both want to drive the input");
    // A window plays to the sound device at the wall clock's pace; only headless frames are mixed in step.
    if (!options.audioCaptureFile.empty() && !options.headless)
        return ef::Error::because("--capture-audio needs --headless");
    // A timeline holds input, pauses and resumes but no scene edits, so a replay could not repeat
    // these steps.
    const bool steps =
        !options.hidePaths.empty() || !options.showPaths.empty() || !options.pressPaths.empty();
    if (steps && (!options.recordFile.empty() || !options.replayFile.empty()))
        return ef::Error::because(
            "--hide, --show and --press change the scene outside the input timeline: not with --record or "
            "--replay");
    // An empty Done is the success value; the caller tests the Result itself, not its content.
    return ef::Done{};
}

// "--seconds", "--frames", "--at" and "--levels" from their text, into `o`.
ef::Result<> readLimits(const CLI::Option& secondsOption, const std::string& seconds,
                        const CLI::Option& framesOption, const std::string& frames,
                        const CLI::Option& atOption, const std::string& at, const CLI::Option& levelsOption,
                        const std::string& levels, RunOptions& o) {
    // Converted to a whole number first, so that the message says 1000000 and not 1000000.000000.
    const std::string most = std::to_string(static_cast<std::int64_t>(kMostSeconds));
    // Asks whether the flag was given, not whether its text is empty, so a flag with an empty
    // value still reaches the parser and gets an error instead of being ignored.
    if (secondsOption.count() > 0) {
        // Stays unset when the flag is absent, and limitsFor reads an unset limit as no limit. A
        // failed parse also leaves it unset, but then the error is returned at once.
        o.seconds = parseSeconds(seconds, kLeastSeconds, true);
        if (!o.seconds)
            return ef::Error{"", "--seconds",
                             "expected simulated seconds of at least one frame (1/60) and at most " + most +
                                 ", got '" + seconds + "'"};
    }
    if (framesOption.count() > 0) {
        o.frames = parseFrames(frames);
        if (!o.frames)
            return ef::Error{"", "--frames",
                             "expected a whole number of frames from 1 to " + std::to_string(kMostFrames) +
                                 ", got '" + frames + "'"};
    }
    if (atOption.count() > 0) {
        // Goes through a local because `screenshotAt` is no optional: without the flag it keeps
        // its default. Zero is allowed and means a picture before the first frame.
        const std::optional<double> time = parseSeconds(at, 0.0, true);
        if (!time)
            return ef::Error{"", "--at",
                             "expected simulated seconds from 0 to " + most + ", got '" + at + "'"};
        o.screenshotAt = *time;
    }
    if (levelsOption.count() > 0) {
        const std::optional<int> count = parseLevels(levels);
        if (!count)
            return ef::Error{"", "--levels",
                             "expected a whole number of levels from 1 to " + std::to_string(kMostLevels) +
                                 ", got '" + levels + "'"};
        // Without the flag `levels` keeps its default. Whether anyone is there to play them is
        // checked later, once the player is known.
        o.levels = *count;
    }
    return ef::Done{};
}

}  // namespace

// Splits at the first 'x': "540x960" gives 540 and 960. In "540x960x2" the second part is "960x2",
// which parseSide refuses because it does not end with the number.
bool parseWindowSize(const std::string& text, WindowSize& size) {
    const auto cross = text.find('x');
    if (cross == std::string::npos) return false;
    WindowSize parsed;
    if (!parseSide(text.substr(0, cross), parsed.width) || !parseSide(text.substr(cross + 1), parsed.height))
        return false;
    // Copied only when both sides are good, because parseSide may have stored a refused number in
    // `parsed`.
    size = parsed;
    return true;
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments,
                             const std::optional<std::string>& analyticsUrlVariable) {
    // CLI11 writes straight into `result.options` through the references bound below, so `result`
    // and the local strings must stay alive and in place until the parse is over.
    CommandLine result;
    RunOptions& o = result.options;
    CLI::App cli{"Edgefall: knock the enemies off the arena.", "edgefall"};
    std::string size, safeArea, seconds, frames, at, levels;
    const std::string mostSeconds = std::to_string(static_cast<std::int64_t>(kMostSeconds));
    cli.set_version_flag("--version", std::string("edgefall ") + EDGEFALL_VERSION,
                         "Print the version and exit");
    cli.add_flag("--headless", o.headless, "Run without a window (fixed 1/60 s frames)");
    auto* dataDirOption = cli.add_option("--data-dir", o.dataDir, "Folder of the player's saved files");
    auto* assetsOption =
        cli.add_option("--assets", o.assetsDir, "Folder of the game data (scenes, prefabs, textures)");
    auto* sceneOption = cli.add_option("--scene", o.scene, "Scene to start in (default 0, the menu)");
    auto* secondsOption = cli.add_option(
        "--seconds", seconds,
        "Stop after this many seconds of frames (paused ones included; at most " + mostSeconds + ")");
    auto* framesOption = cli.add_option(
        "--frames", frames, "Stop after this many frames (at most " + std::to_string(kMostFrames) + ")");
    cli.add_option("--size", size, "Window size WxH in pixels (default 540x960)");
    cli.add_option("--safe-area", safeArea,
                   "Pixels of the screen's edges the interface keeps clear, as a notch or rounded corners "
                   "would: LEFT,TOP,RIGHT,BOTTOM (default none)");
    cli.add_flag("--fullscreen", o.fullscreen, "Start in full screen (F11 or Alt+Enter toggles)");
    cli.add_flag("--dev", o.development, "Development environment with the developer overlay");
    auto* screenshotOption =
        cli.add_option("--screenshot", o.screenshotFile, "Write a PNG screenshot to FILE");
    // `needs` makes the parse fail when --at comes without --screenshot, so a time with no picture
    // to take is never accepted quietly.
    auto* atOption =
        cli.add_option(
               "--at", at,
               "Seconds into the run (paused frames included) at which the screenshot is taken (default 0)")
            ->needs(screenshotOption);
    auto* recordOption = cli.add_option("--record", o.recordFile, "Record the input timeline to FILE");
    auto* replayOption = cli.add_option("--replay", o.replayFile, "Replay the input timeline of FILE");
    bool bot = false;
    std::string player;
    auto* botFlag = cli.add_flag("--bot", bot, "Let the autoplay bot play");
    // `excludes` refuses --bot together with --player, so the two assignments to `o.player`
    // further down cannot both happen.
    auto* playerOption =
        cli.add_option("--player", player,
                       "Let a test player play: bot (the autoplay bot), beginner (a new player; see "
                       "--seed) or standing (one who never moves)")
            ->excludes(botFlag);
    auto* levelsOption =
        cli.add_option("--levels", levels,
                       "Levels the bot or the test player plays in a row (default 1, at most " +
                           std::to_string(kMostLevels) + ")");
    // Tied to --player and not to --bot: "--bot --seed 3" is refused, while "--player beginner
    // --seed 3" passes.
    cli.add_option("--seed", o.seed, "The beginner's habits: each seed is another beginner (default 1)")
        ->needs(playerOption);
    auto* reportOption =
        cli.add_option("--report", o.reportFile, "Write a JSON snapshot of the state at exit to FILE");
    auto* captureOption = cli.add_option(
        "--capture-audio", o.audioCaptureFile,
        "Write the mix a player would hear to FILE (16-bit mono WAV at 44.1 kHz; with --headless)");
    auto* endpointOption =
        cli.add_option("--analytics-endpoint", o.analyticsEndpoint,
                       std::string("Upload the analytics events to URL (http or https; else $") +
                           kAnalyticsUrlVariable + ")");
    cli.add_option("--hide", o.hidePaths,
                   "After the first frame, deactivate the entity at PATH (repeatable)");
    cli.add_option("--show", o.showPaths, "After the first frame, activate the entity at PATH (repeatable)");
    cli.add_option("--press", o.pressPaths, "After the first frame, press the button at PATH (repeatable)");
    cli.add_flag("--verbose", o.verbose,
                 "Also print the log's info and debug lines (default: warnings and errors)");
    // A run is limited by time or by frames, not both; giving the two together is a parse error.
    secondsOption->excludes(framesOption);

    // For example {"--size", "800x600"} becomes {"800x600", "--size"}, and popping from the back
    // reads the flag before its value.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());  // CLI11 pops from the back
    try {
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // Help and version requests are exceptions derived from ParseError, so both must be caught
        // before it, or asking for help would end as bad usage. `exitCode` stays 0.
        result.shouldExit = true;
        result.message = cli.help();
        return result;
    } catch (const CLI::CallForVersion& version) {
        result.shouldExit = true;
        result.message = version.what();
        return result;
    } catch (const CLI::ParseError& e) {
        return failure(e.what());
    }
    // The text limits are converted only after the parse has succeeded, since `count()` and the
    // strings mean nothing before that.
    if (const ef::Result<> read = readLimits(*secondsOption, seconds, *framesOption, frames, *atOption, at,
                                             *levelsOption, levels, o);
        !read)
        return failure(read.error().line());
    // A file or folder flag given an empty name would silently mean the default or nothing at all.
    const std::pair<const CLI::Option*, const std::string*> named[] = {
        {dataDirOption, &o.dataDir},          {assetsOption, &o.assetsDir},
        {recordOption, &o.recordFile},        {replayOption, &o.replayFile},
        {reportOption, &o.reportFile},        {screenshotOption, &o.screenshotFile},
        {captureOption, &o.audioCaptureFile},
    };
    // Only flags that were really given are tested; one left out keeps its default, even an empty
    // one.
    for (const auto& [option, value] : named) {
        if (option->count() > 0 && value->empty()) return failure(option->get_name() + ": the name is empty");
    }
    // The flag itself only fills a bool; this is where it becomes a player. With neither flag
    // `o.player` keeps its default.
    if (bot) o.player = AutoPlayer::Bot;
    if (playerOption->count() > 0) {
        static const std::pair<const char*, AutoPlayer> kPlayers[] = {
            {"bot", AutoPlayer::Bot}, {"beginner", AutoPlayer::Beginner}, {"standing", AutoPlayer::Standing}};
        // The comparison is by content and by case: "bot" is found, "Bot" is not and gets the
        // error below.
        const auto* found = std::find_if(std::begin(kPlayers), std::end(kPlayers),
                                         [&player](const auto& p) { return player == p.first; });
        if (found == std::end(kPlayers))
            return failure("--player: expected bot, beginner or standing, got '" + player + "'");
        o.player = found->second;
    }
    // Has to follow the choice of player above. Earlier, `o.player` would still hold its default
    // and "--player bot --levels 3" would be refused.
    if (levelsOption->count() > 0 && o.player == AutoPlayer::None)
        return failure("--levels: only with --bot or --player");
    if (replayOption->count() > 0 && sceneOption->count() > 0)
        return failure("--replay starts in the scene it recorded; --scene cannot choose another");
    // A malformed size returns at once, so the default size is never used in place of one that was
    // mistyped.
    if (!size.empty() && !parseWindowSize(size, o.size))
        return failure("--size: expected WxH with each side 1.." + std::to_string(kLargestSide) + ", got '" +
                       size + "'");
    if (!safeArea.empty() && !parseInsets(safeArea, o.safeArea))
        return failure("--safe-area: expected LEFT,TOP,RIGHT,BOTTOM in pixels, each 0.." +
                       std::to_string(kLargestSide) + ", got '" + safeArea + "'");
    if (o.scene.empty()) return failure("--scene: the scene name is empty");
    // The flag wins over the environment variable. When it is given the variable is not even
    // looked at, so a malformed variable cannot stop a run that names its own address.
    if (endpointOption->count() > 0) {
        if (!ef::isUploadEndpoint(o.analyticsEndpoint))
            return failure("--analytics-endpoint: " + badEndpoint(o.analyticsEndpoint));
    } else if (analyticsUrlVariable && !analyticsUrlVariable->empty()) {  // set but empty: no endpoint
        // Named after the variable, so the user does not search the command line for a flag that
        // was never typed.
        if (!ef::isUploadEndpoint(*analyticsUrlVariable))
            return failure(std::string(kAnalyticsUrlVariable) + ": " + badEndpoint(*analyticsUrlVariable));
        o.analyticsEndpoint = *analyticsUrlVariable;
    }
    // Comes last because it compares options in their final form, the chosen player among them.
    if (const ef::Result<> checked = crossCheck(o); !checked) return failure(checked.error().line());
    return result;
}

}  // namespace edgefall
