// The autoplay bot playing the level scene headless, from a fresh store, on one core. Only the game's own
// time is counted: the scene loads and the world's frames, never the bot's planning. The scene files are
// registered as the runner does, which reads and checks the level scene once per process while it starts.
//
// BotPlaysLevelOne, level 1:
//   scene_check_ms        that start-up check of scene "1" (once per process)
//   level_start_ms        loading scene "1" and running its first frame (the level flow shows the
//                         environment, builds its navigation mesh and spawns the first wave): what starting
//                         a level costs, without the check; target at most 16
//   level_start_with_check_ms  the same with the check: what the first level of a process costs
//   scene_load_ms,        the two parts of level_start_ms
//   first_frame_ms
//   busiest_sim_per_wall  simulated seconds per wall second over the busiest 5 s of the level; target at
//                         least 150
//   level_sim_per_wall    the same over the whole level; target at least 200
//   peak_MB               the process's peak resident memory
// BotPlaysAllLevels, the bot through all 45 levels in one world (each next level loaded by its result
// window's button, as a player goes on):
//   busiest_sim_per_wall  the busiest 5 s window of any level (windows never span a level's load, which
//                         level_start_ms measures); target at least 200
//   busiest_level         the level (zero-based) it was in
//   level_sim_per_wall    over all the levels' frames
//   levels, wins
// RunnerPlaysAllLevels runs the runner itself as a player would start it, the bot through all 45 levels
// headless from a fresh store (`edgefall --headless --bot --levels 45`), and reports that process's peak_MB
// (target at most 32) with the levels it won (target at least 44).

#include <benchmark/benchmark.h>

#include <fcntl.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ComponentTypes.h"
#include "app/bot/LevelBot.h"
#include "match/GamePlay.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Result.h"
#include "platform/core/World.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneLibrary.h"

namespace {

using WallClock = std::chrono::steady_clock;

const std::filesystem::path kData = EDGEFALL_BUILD_DATA_DIR;
constexpr double kLevelLimitSeconds = 600.0;   // simulated; a level the bot cannot finish stops here
constexpr double kBusiestWindowSeconds = 5.0;  // simulated

const ef::ComponentRegistry& gameRegistry() {
    static const ef::ComponentRegistry registry = [] {
        ef::ComponentRegistry r;
        edgefall::registerAllComponentTypes(r);  // every type the shipped scenes name
        return r;
    }();
    return registry;
}

double peakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double secondsSince(WallClock::time_point start) {
    return std::chrono::duration<double>(WallClock::now() - start).count();
}

// The wall seconds of the slowest run of frames covering `window` simulated seconds.
double busiestWindowWall(const std::vector<double>& frameWall, double frameSimSeconds, double window) {
    const auto frames = static_cast<std::size_t>(std::lround(window / frameSimSeconds));
    if (frames == 0 || frameWall.size() < frames) return 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < frames; ++i) sum += frameWall[i];
    double most = sum;
    for (std::size_t i = frames; i < frameWall.size(); ++i) {
        sum += frameWall[i] - frameWall[i - frames];
        most = std::max(most, sum);
    }
    return most;
}

// The frames of one level played, from its first frame to the one before the next load (of the next level,
// or of the same one played again after a loss).
struct LevelFrames {
    int level = -1;            // zero-based, as the level flow numbers it (from the bot's outcome)
    std::vector<double> wall;  // seconds per frame
    double simulated = 0.0;    // seconds
};

struct BotRun {
    double checkSeconds = 0.0;
    double loadSeconds = 0.0;  // of the first level
    std::vector<LevelFrames> levels;
    bool finished = false;
    int wins = 0;
};

// Plays `levels` levels from a fresh world: loads scene "1", then lets the bot drive until it is done.
ef::Result<BotRun> playLevels(int levels) {
    BotRun run;
    ef::World world;
    edgefall::registerAllStateHooks(world.module<ef::AnimationSystem>().stateHooks());
    auto library = std::make_shared<ef::SceneLibrary>(gameRegistry(), kData);
    ef::registerSceneFiles(world, library);
    const auto checkStart = WallClock::now();
    if (!library->prepareScene("scenes/1.scene.json")) {
        return ef::Error::because("scene 1 was refused");
    }
    run.checkSeconds = secondsSince(checkStart);
    edgefall::bot::LevelBot bot(levels, nullptr);

    const auto loadStart = WallClock::now();
    if (!world.loadSceneNow("1")) {
        return ef::Error::because("scene 1 did not load");
    }
    run.loadSeconds = secondsSince(loadStart);
    if (!GamePlay::Instance(world)) {
        return ef::Error::because("scene 1 holds no level flow (GamePlay)");
    }
    const double begin = world.clock().time();
    const double limit = kLevelLimitSeconds * levels;
    LevelFrames current;
    current.wall.reserve(static_cast<std::size_t>(kLevelLimitSeconds * 60.0));
    while (!bot.finished(world) && world.clock().time() - begin < limit) {
        bot.drive(world, world.input().next());
        const int loads = world.sceneLoadCount();
        const double simulatedBefore = world.clock().time();
        const auto frameStart = WallClock::now();
        world.step();
        const double wall = secondsSince(frameStart);
        if (world.sceneLoadCount() != loads) {
            // This frame loaded the next level: it ends the current level's frames and belongs to neither.
            run.levels.push_back(std::move(current));
            current = LevelFrames{};
            continue;
        }
        current.wall.push_back(wall);
        current.simulated += world.clock().time() - simulatedBefore;
    }
    if (!current.wall.empty()) run.levels.push_back(std::move(current));
    run.finished = bot.finished(world);
    // Every level played ends with an outcome, then a load: the n-th run of frames is the n-th outcome's.
    const auto& outcomes = bot.outcomes();
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        run.wins += outcomes[i].won ? 1 : 0;
        if (i < run.levels.size()) run.levels[i].level = outcomes[i].level;
    }
    return run;
}

// The simulated seconds per wall second of the busiest window of `window` simulated seconds in `frames`.
double busiestSimPerWall(const LevelFrames& frames, double window) {
    if (frames.wall.empty()) return 0.0;
    const double frameSim = frames.simulated / static_cast<double>(frames.wall.size());
    const double wall = busiestWindowWall(frames.wall, frameSim, window);
    return wall > 0.0 ? window / wall : 0.0;
}

double sum(const std::vector<double>& values) {
    double total = 0.0;
    for (double v : values) total += v;
    return total;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

void BotPlaysLevelOne(benchmark::State& state) {
    std::vector<double> checks, starts, startsWithCheck, loads, firstFrames, busiest;
    double simulated = 0.0, wall = 0.0;
    for (auto _ : state) {
        ef::Result<BotRun> played = playLevels(1);
        if (!played) {
            state.SkipWithError(played.error().line().c_str());
            return;
        }
        const BotRun& run = played.value();
        if (!run.finished || run.levels.empty() || run.levels.front().wall.empty()) {
            state.SkipWithError("the bot did not finish the level");
            return;
        }
        const LevelFrames& level = run.levels.front();
        const double firstFrame = level.wall.front();
        checks.push_back(run.checkSeconds * 1e3);
        loads.push_back(run.loadSeconds * 1e3);
        firstFrames.push_back(firstFrame * 1e3);
        starts.push_back((run.loadSeconds + firstFrame) * 1e3);
        startsWithCheck.push_back((run.checkSeconds + run.loadSeconds + firstFrame) * 1e3);
        busiest.push_back(busiestSimPerWall(level, kBusiestWindowSeconds));
        simulated += level.simulated;
        wall += sum(level.wall);
    }
    // Medians for the one-off figures, so that a single stall on a shared machine does not decide them.
    state.counters["scene_check_ms"] = median(checks);
    state.counters["level_start_ms"] = median(starts);
    state.counters["level_start_with_check_ms"] = median(startsWithCheck);
    state.counters["scene_load_ms"] = median(loads);
    state.counters["first_frame_ms"] = median(firstFrames);
    state.counters["busiest_sim_per_wall"] = median(busiest);
    state.counters["level_sim_per_wall"] = wall > 0.0 ? simulated / wall : 0.0;
    state.counters["peak_MB"] = peakResidentMegabytes();
}

void BotPlaysAllLevels(benchmark::State& state) {
    constexpr int kLevels = 45;
    BotRun run;
    for (auto _ : state) {
        ef::Result<BotRun> played = playLevels(kLevels);
        if (!played) {
            state.SkipWithError(played.error().line().c_str());
            return;
        }
        run = std::move(played).value();
        if (!run.finished) {
            state.SkipWithError("the bot did not finish the levels");
            return;
        }
    }
    double busiest = std::numeric_limits<double>::max(), simulated = 0.0, wall = 0.0;
    int busiestLevel = -1;
    for (const LevelFrames& level : run.levels) {
        simulated += level.simulated;
        wall += sum(level.wall);
        if (level.simulated < kBusiestWindowSeconds) continue;  // a level this short has no full window
        const double rate = busiestSimPerWall(level, kBusiestWindowSeconds);
        if (rate < busiest) {
            busiest = rate;
            busiestLevel = level.level;
        }
    }
    state.counters["busiest_sim_per_wall"] = busiestLevel >= 0 ? busiest : 0.0;
    state.counters["busiest_level"] = busiestLevel;
    state.counters["level_sim_per_wall"] = wall > 0.0 ? simulated / wall : 0.0;
    state.counters["levels"] = static_cast<double>(run.levels.size());
    state.counters["wins"] = run.wins;
}

// NOLINTNEXTLINE(bugprone-exception-escape): the report is on nlohmann::json's own noexcept members
struct RunnerResult {
    bool exited = false;  // with status 0
    double peakMegabytes = 0.0;
    nlohmann::json summary;  // the runner's summary line (levels, wins, ...)
};

// Runs the runner with `arguments`, its output into `folder`/out.jsonl; its peak memory from wait4.
RunnerResult runRunner(const std::vector<std::string>& arguments, const std::filesystem::path& folder) {
    RunnerResult result;
    const std::string out = (folder / "out.jsonl").string();
    std::vector<std::string> words{EDGEFALL_EXECUTABLE};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return result;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return result;
    result.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    result.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    std::ifstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        if (parsed.is_object() && parsed.value("summary", false)) result.summary = parsed;
    }
    return result;
}

void RunnerPlaysAllLevels(benchmark::State& state) {
    constexpr int kLevels = 45;
    RunnerResult run;
    for (auto _ : state) {
        std::string pattern = (std::filesystem::temp_directory_path() / "edgefall-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            state.SkipWithError("cannot create a scratch folder");
            return;
        }
        const std::filesystem::path folder = pattern;
        run = runRunner({"--headless", "--bot", "--levels", std::to_string(kLevels), "--data-dir",
                         (folder / "store").string()},
                        folder);
        std::filesystem::remove_all(folder);
        if (!run.exited || !run.summary.is_object()) {
            state.SkipWithError("the runner failed or printed no summary");
            return;
        }
    }
    state.counters["peak_MB"] = run.peakMegabytes;
    state.counters["levels"] = run.summary.value("levels", 0);
    state.counters["wins"] = run.summary.value("wins", 0);
}

}  // namespace

BENCHMARK(BotPlaysLevelOne)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BotPlaysAllLevels)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(RunnerPlaysAllLevels)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
