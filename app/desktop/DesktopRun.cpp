#include "app/desktop/DesktopRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include <SDL2/SDL.h>

#include "app/Session.h"
#include "app/desktop/DesktopWindow.h"
#include "app/desktop/DevOverlay.h"
#include "app/desktop/FramePresenter.h"
#include "app/desktop/FullscreenSetting.h"
#include "app/desktop/SdlInput.h"
#include "app/desktop/WindowIcon.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioService.h"
#include "platform/backends/mixer/MixerBackend.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace edgefall {

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr float kLongestFrame = 0.1f;         // seconds; a stall longer than this is not caught up
constexpr int kPausedWaitMilliseconds = 100;  // how long a paused loop sleeps on events

// Holds a loop to the game's target frame rate (vsync alone would run at the display's rate).
class FrameLimiter {
public:
    // Sleeps until the next frame is due at `framesPerSecond`; 0 or less leaves the pace to vsync.
    void wait(int framesPerSecond) {
        const auto now = SteadyClock::now();
        if (framesPerSecond <= 0) {
            next_ = now;
            return;
        }
        next_ += std::chrono::duration_cast<SteadyClock::duration>(
            std::chrono::duration<double>(1.0 / framesPerSecond));
        if (next_ < now) next_ = now;  // fell behind: do not rush to catch up
        std::this_thread::sleep_until(next_);
    }

private:
    SteadyClock::time_point next_ = SteadyClock::now();
};

WindowSize windowSize(SDL_Window* window) {
    WindowSize size;
    SDL_GetWindowSize(window, &size.width, &size.height);
    return size;
}

// The sound device for the length of a windowed run: the world's audio plays through it, and through the
// recording null backend again before SDL shuts down. Without a device the run is silent.
class SoundDevice {
public:
    explicit SoundDevice(ef::World& world) : world_(world) {
        if (ef::Result<std::unique_ptr<ef::MixerBackend>> device = ef::MixerBackend::open()) {
            world_.module<ef::AudioService>().setBackend(std::move(device).value());
        } else {
            ef::log::warning("no sound device (" + device.error().line() + "); the game runs silent");
        }
    }
    ~SoundDevice() { world_.module<ef::AudioService>().setBackend(nullptr); }
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

private:
    ef::World& world_;
};

bool screenshotDue(const RunOptions& options, const Session& session) {
    return session.runSeconds() >= options.screenshotAt - 1e-9;
}

}  // namespace

void prepareProcess(const RunOptions& options) {
    // Offscreen nobody listens: sound is mixed into nothing rather than looked for on the machine.
    if (!options.headless && !hasDisplay()) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
}

DesktopResult runDesktop(ef::World& world, Session& session, const RunOptions& options,
                         const std::filesystem::path& dataFolder) {
    const auto start = SteadyClock::now();
    const bool offscreen = !hasDisplay();
    ef::Result<std::unique_ptr<DesktopWindow>> opened =
        DesktopWindow::open(options.size, startsFullscreen(world, options.fullscreen), offscreen);
    if (!opened) {
        std::fprintf(stderr, "edgefall: %s\n", opened.error().line().c_str());
        return {1, summarise(world, session, start)};
    }
    const std::unique_ptr<DesktopWindow> window = std::move(opened).value();
    FramePresenter presenter(*window, options.development);
    if (const ef::Result<> ready = presenter.initialise(); !ready) {
        std::fprintf(stderr, "edgefall: %s\n", ready.error().line().c_str());
        return {1, summarise(world, session, start)};
    }
    if (offscreen) {
        std::fprintf(stderr, "edgefall: no display; rendering offscreen\n");
    } else if (const ef::Result<> icon = setWindowIcon(window->sdlWindow(), windowIconFile(dataFolder));
               !icon) {
        ef::log::warning(icon.error().line() + " (the window has no icon)");
    }
    const SoundDevice sound(world);

    // Offscreen, nobody watches: frames are the headless fixed length, as fast as they come, and the run
    // ends once the screenshot is written unless a limit says otherwise.
    const bool endAfterScreenshot =
        offscreen && !options.seconds && !options.frames && options.replayFile.empty();
    SdlInput input;
    FullscreenSetting fullscreen(world, *window);
    FrameLimiter limiter;
    bool screenshotPending = !options.screenshotFile.empty();
    bool drawn = false;
    int code = 0;
    auto last = SteadyClock::now();
    double frameMilliseconds = 0.0;
    while (!session.finished()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (presenter.overlay() && presenter.overlay()->handle(event)) continue;
            if (const auto app = appEventOf(event)) session.handle(*app);
            const WindowSize drawable = window->drawableSize();
            if (input.handle(event, windowSize(window->sdlWindow()), drawable) ==
                RunnerCommand::ToggleFullscreen)
                fullscreen.toggle();
        }
        fullscreen.follow();
        if (session.finished()) break;
        const auto now = SteadyClock::now();
        const float measured = std::min(std::chrono::duration<float>(now - last).count(), kLongestFrame);
        frameMilliseconds = 1000.0 * std::chrono::duration<double>(now - last).count();
        last = now;
        const float frameSeconds = offscreen ? ef::Clock::kHeadlessFrame : std::max(measured, 1e-4f);
        ef::InputState state = input.takeState(window->drawableSize());
        state.safeArea = options.safeArea;
        const bool advanced = session.advance(state, frameSeconds);
        if (!advanced && drawn) {
            // Paused (or the replay ran out): wait for the window to come back without spinning.
            SDL_WaitEventTimeout(nullptr, kPausedWaitMilliseconds);
            continue;
        }
        presenter.draw(world, frameMilliseconds);
        drawn = true;
        if (screenshotPending && screenshotDue(options, session)) {
            screenshotPending = false;
            if (const ef::Result<> written = presenter.writeScreenshot(options.screenshotFile); !written) {
                std::fprintf(stderr, "edgefall: %s\n", written.error().line().c_str());
                code = 1;
            }
            if (endAfterScreenshot) break;
        }
        presenter.present();
        if (!offscreen) limiter.wait(ef::application::targetFrameRate());
    }
    if (screenshotPending) {
        std::fprintf(stderr, "edgefall: %s: the run ended before the screenshot time\n",
                     options.screenshotFile.c_str());
        code = 1;
    }
    world.quit();
    return {code, summarise(world, session, start)};
}

ScreenshotWriter offscreenScreenshotWriter(const RunOptions& options) {
    const WindowSize size = options.size;
    return [size](ef::World& world, const std::string& path) -> ef::Result<> {
        const ef::Result<std::unique_ptr<DesktopWindow>> window = DesktopWindow::open(size, false, true);
        if (!window) return ef::Error{path, "", window.error().line()};
        FramePresenter presenter(*window.value(), false);
        if (const ef::Result<> ready = presenter.initialise(); !ready)
            return ef::Error{path, "", ready.error().line()};
        presenter.draw(world, 0.0);
        return presenter.writeScreenshot(path);
    };
}

}  // namespace edgefall
