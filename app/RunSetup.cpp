#include "app/RunSetup.h"

#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Autopilot.h"
#include "app/BuildStamp.h"
#include "app/GameReporters.h"
#include "app/InputTimeline.h"
#include "app/SceneSetup.h"
#include "app/ScreenSteps.h"
#include "app/Session.h"
#include "app/StateReport.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/CaptureAudioBackend.h"
#include "platform/audio/WavCodec.h"
#include "platform/core/Development.h"
#include "platform/core/Log.h"
#include "platform/core/PrintableText.h"
#include "platform/core/World.h"
#include "platform/os/Process.h"
#include "platform/os/UserDataFolder.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/DesktopAnalyticsSdk.h"
#include "platform/sdk/OutsideSdks.h"
#include "platform/store/DurableWriter.h"
#include "platform/store/PrefStore.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/ImmediateGui.h"

namespace edgefall {

namespace {

constexpr std::chrono::milliseconds kUploadGraceAtExit{2000};

std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return file ? std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>())
                : std::string();
}

// Removes the scratch folders of replays whose process is gone: one killed before its end leaves its folder.
void removeStaleReplayFolders() {
    const std::string prefix = replayDataFolder().filename().string();
    const std::string stem = prefix.substr(0, prefix.rfind('-') + 1);  // "edgefall-replay-"
    std::error_code ec;
    std::vector<std::filesystem::path> stale;
    for (const auto& entry : std::filesystem::directory_iterator(replayDataFolder().parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= stem.size() || name.compare(0, stem.size(), stem) != 0) continue;
        int pid = 0;
        const char* end = name.data() + name.size();
        const auto [rest, error] = std::from_chars(name.data() + stem.size(), end, pid);
        if (error != std::errc() || rest != end || pid <= 0 || pid == ef::os::processId()) continue;
        if (!ef::os::isProcessRunning(pid)) stale.push_back(entry.path());
    }
    for (const auto& folder : stale) std::filesystem::remove_all(folder, ec);
}

// Claims the data folder for this run through the durable writer. A second copy of the game on the same
// folder stops here, in one line, rather than have the two overwrite each other's progress. A folder that
// cannot be claimed for another reason is left to the stores, which say why and keep progress in memory.
ef::Result<> claimDataFolder(ef::World& world, const std::filesystem::path& folder) {
    const ef::Result<ef::DurableWriter::FolderClaim> claim =
        world.module<ef::DurableWriter>().claimFolder(folder);
    if (!claim || claim.value().claimed) return ef::Done{};
    const int holder = claim.value().holderProcess;
    return ef::Error::because("the game is already running with the data folder " + folder.string() +
                              (holder ? " (process " + std::to_string(holder) + ")" : std::string()));
}

// Opens the stores (progress and settings, side by side): in the data folder, or for a replay in a scratch
// folder seeded with the recording's files, so that the replay starts from the same progress and settings
// and never touches the player's own.
ef::Result<> openStore(ef::World& world, Session& session, const RunOptions& options) {
    ef::PrefStore& store = world.module<ef::PrefStore>();
    ef::SettingsStore& settings = world.module<ef::SettingsStore>();
    if (const InputTimeline* replay = session.replayTimeline()) {
        removeStaleReplayFolders();
        const std::filesystem::path folder = replayDataFolder();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        std::filesystem::create_directories(folder, ignored);
        if (!replay->initialStore.empty()) {
            std::ofstream(folder / ef::PrefStore::kFileName, std::ios::binary) << replay->initialStore;
        }
        if (!replay->initialSettings.empty()) {
            std::ofstream(folder / ef::SettingsStore::kFileName, std::ios::binary) << replay->initialSettings;
        }
        if (!store.open(folder) || !settings.open(folder))
            return ef::Error{folder.string(), "", "cannot prepare the replay's data folder"};
        return ef::Done{};
    }
    std::optional<std::filesystem::path> folder;
    if (!options.dataDir.empty()) folder = std::filesystem::path(options.dataDir);
    if (!folder) folder = ef::os::userDataFolder("edgefall");
    if (!folder) {
        ef::log::warning(
            "no data folder (set --data-dir, XDG_DATA_HOME or HOME): progress is kept in memory only");
    } else if (ef::Result<> claimed = claimDataFolder(world, *folder); !claimed) {
        return claimed;
    } else if (!store.open(*folder) || !settings.open(*folder)) {
        if (!options.dataDir.empty())
            return ef::Error{options.dataDir, "--data-dir", "cannot create the data folder"};
    }
    if (session.recordingActive() && store.isOpen())
        session.setRecordedStore(readWholeFile(store.filePath()));
    if (session.recordingActive() && settings.isOpen())
        session.setRecordedSettings(readWholeFile(settings.filePath()));
    return ef::Done{};
}

// The analytics queue lives beside the store, so that queued events outlast the run (a replay's in its
// scratch folder, like its store); without a store it is kept in memory. A replay never uploads: its events
// were the recorded run's.
ef::Result<> openAnalyticsQueue(ef::World& world, const Session& session, const RunOptions& options) {
    const ef::PrefStore& store = world.module<ef::PrefStore>();
    auto* desktop = dynamic_cast<ef::DesktopAnalyticsSdk*>(&ef::OutsideSdks::of(world).analytics());
    const std::string endpoint = session.replayTimeline() ? std::string() : options.analyticsEndpoint;
    if (!desktop || (!store.isOpen() && endpoint.empty())) return ef::Done{};
    ef::AnalyticsSettings settings = desktop->settings();
    if (store.isOpen()) settings.dataDir = store.filePath().parent_path();
    settings.endpoint = endpoint;
    return desktop->configure(settings);
}

// The cue table and clips of the data folder. A broken table leaves the game silent, not stopped. The cues
// played are kept only when a report will list them. A captured run mixes into the capture from the first
// frame.
void loadAudio(ef::World& world, const SceneSources& scenes, const RunOptions& options) {
    ef::AudioService& audio = world.module<ef::AudioService>();
    audio.recordPlayedCues(!options.reportFile.empty());
    if (!options.audioCaptureFile.empty()) audio.setBackend(std::make_unique<ef::CaptureAudioBackend>());
    const ef::Result<> loaded = audio.load(scenes.dataFolder() / "audio");
    if (!loaded) ef::log::error(loaded.error().line() + " (the game runs silent)");
}

ef::Result<> writeAudioCapture(ef::World& world, const std::string& path) {
    const auto* capture =
        dynamic_cast<const ef::CaptureAudioBackend*>(&world.module<ef::AudioService>().backend());
    if (!capture) return ef::Error{path, "", "no mix was captured"};
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << ef::encodeWav(capture->clip());
    file.flush();
    if (!file) return ef::Error{path, "", "writing the captured mix failed"};
    return ef::Done{};
}

// The font role table and the default font of the data folder: without them no text could be shown, so a
// broken table refuses the run.
ef::Result<> loadFonts(ef::World& world, const SceneSources& scenes) {
    return world.module<ef::FontLibrary>().load(scenes.dataFolder() / "fonts");
}

}  // namespace

std::filesystem::path replayDataFolder() {
    return std::filesystem::temp_directory_path() /
           ("edgefall-replay-" + std::to_string(ef::os::processId()));
}

namespace {

// A recording carries the stamp of this build; a replay of another build's recording says so (it will
// most likely play a different game: other data, or other code between input and state).
void stampTimelines(Session& session, const SceneSources& scenes, const RunOptions& options) {
    const std::string stamp = buildStamp(scenes.dataFolder());
    if (session.recordingActive()) session.setRecordedBuild(stamp);
    const InputTimeline* replay = session.replayTimeline();
    if (!replay || replay->recordedBy.empty() || replay->recordedBy == stamp) return;
    ef::log::warning(ef::printableText(options.replayFile + ": recorded by edgefall " + replay->recordedBy) +
                     ", replayed by edgefall " + stamp + ": the replay may not play as recorded");
}

}  // namespace

ef::Result<> prepareWorld(ef::World& world, Session& session, SceneSources& scenes,
                          const RunOptions& options) {
    if (options.development) ef::setDevelopmentEnvironment(true);
    world.module<ef::ImmediateGui>();  // the immediate-mode drawing pass runs every frame, window or not
    if (ef::Result<> opened = openStore(world, session, options); !opened) return opened;
    if (ef::Result<> opened = openAnalyticsQueue(world, session, options); !opened) return opened;
    const std::string scene = session.startScene(options.scene);
    if (ef::Result<> registered = scenes.registerScenes(world, options); !registered) return registered;
    stampTimelines(session, scenes, options);
    loadAudio(world, scenes, options);
    if (ef::Result<> fonts = loadFonts(world, scenes); !fonts) return fonts;
    if (!world.scenes().contains(scene))
        return ef::Error::because("no scene named '" + scene + "' (" + scenes.describe() + ")");
    if (!session.loadStartScene(scene))
        return ef::Error::because("scene '" + scene + "' failed to load (see the log above)");
    if (hasScreenSteps(options)) {
        if (ef::Result<> checked = checkScreenSteps(world, options); !checked) return checked;
        session.afterFirstFrame([&world, options] { takeScreenSteps(world, options); });
    }
    return ef::Done{};
}

ef::Result<> prepareAutopilot(Session& session, const RunOptions& options) {
    if (options.player == AutoPlayer::None) return ef::Done{};
    std::unique_ptr<Autopilot> player = makeAutopilot(options.player, options.levels, options.seed);
    if (!player) return ef::Error{"", "--bot, --player", "the test players are not available in this build"};
    session.setAutopilot(std::move(player));
    return ef::Done{};
}

ef::Result<> prepareSession(Session& session, const RunOptions& options) {
    if (!options.replayFile.empty()) {
        ef::Result<InputTimeline> timeline = loadInputTimeline(options.replayFile);
        if (!timeline) return timeline.error();
        session.startReplay(std::move(timeline).value());
    }
    // Output files are tried now rather than after a long run.
    for (const std::string& output :
         {options.recordFile, options.reportFile, options.screenshotFile, options.audioCaptureFile}) {
        if (output.empty()) continue;
        const bool existed = std::filesystem::exists(output);
        if (!std::ofstream(output, std::ios::app)) return ef::Error{output, "", "cannot write here"};
        if (!existed) std::filesystem::remove(output);
    }
    if (!options.recordFile.empty()) session.startRecording();
    return ef::Done{};
}

ef::Result<> finishRun(ef::World& world, const Session& session, const RunOptions& options) {
    // What is still queued is sent now (a run that only visits the menu reports no level, so nothing else
    // would send its events), and the uploads on their way get a moment to be answered, so that what was
    // accepted leaves the queue; an endpoint that does not answer by then keeps its events for the next run.
    if (auto* desktop = dynamic_cast<ef::DesktopAnalyticsSdk*>(&ef::OutsideSdks::of(world).analytics())) {
        desktop->flush();
        desktop->waitForUploads(kUploadGraceAtExit);
    }
    std::string errors;
    if (session.recordingActive()) {
        if (const ef::Result<> saved = session.recording().save(options.recordFile); !saved)
            errors += saved.error().line() + "\n";
    }
    if (!options.audioCaptureFile.empty()) {
        if (const ef::Result<> written = writeAudioCapture(world, options.audioCaptureFile); !written)
            errors += written.error().line() + "\n";
    }
    if (!options.reportFile.empty()) {
        StateReport report;
        addGameReporters(report);
        if (const ef::Result<> written = report.write(world, options.reportFile); !written)
            errors += written.error().line() + "\n";
    }
    if (session.replayTimeline()) {
        std::error_code ignored;
        world.module<ef::PrefStore>().save();
        world.module<ef::SettingsStore>().save();
        std::filesystem::remove_all(replayDataFolder(), ignored);
    }
    if (errors.empty()) return ef::Done{};
    errors.pop_back();
    return ef::Error::because(errors);
}

std::string RunSummary::json() const {
    const nlohmann::ordered_json line = {{"scene", scene},
                                         {"frames", frames},
                                         {"sim_seconds", simSeconds},
                                         {"wall_seconds", wallSeconds},
                                         {"frame_ms", meanFrameMilliseconds}};
    return line.dump();
}

RunSummary summarise(ef::World& world, const Session& session, std::chrono::steady_clock::time_point start) {
    RunSummary summary;
    summary.scene = world.activeSceneName();
    summary.frames = session.frames();
    summary.simSeconds = session.simulatedSeconds();
    summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (summary.frames > 0)
        summary.meanFrameMilliseconds = 1000.0 * summary.wallSeconds / static_cast<double>(summary.frames);
    return summary;
}

}  // namespace edgefall
