// The autoplay bot playing level 1 of the level scene headless, from a fresh store, on one core. Only the
// game's own time is counted: the scene load and the world's frames, never the bot's planning. The scene
// files are registered as the runner does, which reads and checks the level scene while it starts.
// Counters:
//   scene_check_ms        that start-up check of scene "1" (once per run)
//   level_start_ms        loading scene "1" and running its first frame (the level flow shows the
//                         environment, builds its navigation mesh and spawns the first wave): what starting
//                         a level costs; target at most 16
//   scene_load_ms,        the two parts of it
//   first_frame_ms
//   busiest_sim_per_wall  simulated seconds per wall second over the busiest 5 s of the level; target at
//                         least 150
//   level_sim_per_wall    the same over the whole level; target at least 200
//   peak_MB               the process's peak resident memory
// A second benchmark runs the runner itself as a player would start it, the bot through all 45 levels
// headless from a fresh store (`edgefall --headless --bot --levels 45`), and reports that process's
// peak_MB (target at most 32) with the levels it won (target at least 44).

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

struct LevelTimes {
    double checkSeconds = 0.0;
    double loadSeconds = 0.0;
    double firstFrameSeconds = 0.0;
    double simulated = 0.0;
    double wall = 0.0;  // the world's frames only
    double busiestWall = 0.0;
    bool finished = false;
};

ef::Result<LevelTimes> playLevelOne() {
    LevelTimes times;
    ef::World world;
    edgefall::registerAllStateHooks(world.module<ef::AnimationSystem>().stateHooks());
    auto library = std::make_shared<ef::SceneLibrary>(gameRegistry(), kData);
    ef::registerSceneFiles(world, library);
    const auto checkStart = WallClock::now();
    if (!library->prepareScene("scenes/1.scene.json")) return ef::Error::because("scene 1 was refused");
    times.checkSeconds = secondsSince(checkStart);
    edgefall::bot::LevelBot bot(1, nullptr);

    const auto loadStart = WallClock::now();
    if (!world.loadSceneNow("1")) return ef::Error::because("scene 1 did not load");
    times.loadSeconds = secondsSince(loadStart);
    if (!GamePlay::Instance(world)) return ef::Error::because("scene 1 holds no level flow (GamePlay)");
    std::vector<double> frameWall;
    frameWall.reserve(static_cast<std::size_t>(kLevelLimitSeconds * 60.0));
    const double begin = world.clock().time();
    while (!bot.finished(world) && world.clock().time() - begin < kLevelLimitSeconds) {
        bot.drive(world, world.input().next());
        const auto frameStart = WallClock::now();
        world.step();
        frameWall.push_back(secondsSince(frameStart));
    }
    times.firstFrameSeconds = frameWall.empty() ? 0.0 : frameWall.front();
    for (double w : frameWall) times.wall += w;
    times.simulated = world.clock().time() - begin;
    const double frameSim = frameWall.empty() ? 1.0 : times.simulated / static_cast<double>(frameWall.size());
    times.busiestWall = busiestWindowWall(frameWall, frameSim, kBusiestWindowSeconds);
    times.finished = bot.finished(world);
    return times;
}

void BotPlaysLevelOne(benchmark::State& state) {
    std::vector<double> checks, starts, loads, firstFrames, busiest;
    double simulated = 0.0, wall = 0.0;
    for (auto _ : state) {
        const ef::Result<LevelTimes> played = playLevelOne();
        if (!played) {
            state.SkipWithError(played.error().line().c_str());
            return;
        }
        const LevelTimes& times = played.value();
        if (!times.finished) {
            state.SkipWithError("the bot did not finish the level");
            return;
        }
        checks.push_back(times.checkSeconds * 1e3);
        loads.push_back(times.loadSeconds * 1e3);
        firstFrames.push_back(times.firstFrameSeconds * 1e3);
        starts.push_back((times.loadSeconds + times.firstFrameSeconds) * 1e3);
        busiest.push_back(times.busiestWall > 0.0 ? kBusiestWindowSeconds / times.busiestWall : 0.0);
        simulated += times.simulated;
        wall += times.wall;
    }
    // Medians for the one-off figures, so that a single stall on a shared machine does not decide them.
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["scene_check_ms"] = median(checks);
    state.counters["level_start_ms"] = median(starts);
    state.counters["scene_load_ms"] = median(loads);
    state.counters["first_frame_ms"] = median(firstFrames);
    state.counters["busiest_sim_per_wall"] = median(busiest);
    state.counters["level_sim_per_wall"] = wall > 0.0 ? simulated / wall : 0.0;
    state.counters["peak_MB"] = peakResidentMegabytes();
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
BENCHMARK(RunnerPlaysAllLevels)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
