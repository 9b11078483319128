#include "app/desktop/DesktopRun.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include <SDL2/SDL.h>

#include "app/Session.h"
#include "app/desktop/DesktopWindow.h"
#include "app/desktop/DevOverlay.h"
#include "app/desktop/FullscreenSetting.h"
#include "app/desktop/WindowIcon.h"
#include "app/window/FrameLoop.h"
#include "app/window/FramePresenter.h"
#include "app/window/SoundDevice.h"
#include "platform/app/Application.h"
#include "platform/backends/sdl/SdlGamepadRumble.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdk/HapticsDevice.h"

namespace edgefall {

namespace {

using SteadyClock = std::chrono::steady_clock;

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

// The gamepad's rumble as the game's haptics, for the length of a run in a window with a display.
class GamepadHaptics {
public:
    explicit GamepadHaptics(ef::World& world) : device_(world.module<ef::HapticsDevice>()) {
        device_.install(&rumble_);
    }
    ~GamepadHaptics() { device_.install(nullptr); }
    GamepadHaptics(const GamepadHaptics&) = delete;
    GamepadHaptics& operator=(const GamepadHaptics&) = delete;

private:
    ef::HapticsDevice& device_;  // the run's world outlives the run's window and its haptics
    ef::SdlGamepadRumble rumble_;
};

// The size of a headless picture: the screen the world was laid out for, once it has played a frame (a
// replay plays on the screen it was recorded on, whatever --size says); before that, the one asked for.
WindowSize pictureSize(const ef::World& world, WindowSize requested) {
    if (world.clock().frameCount() == 0) return requested;
    const ef::Vec2 screen = world.input().screenSize();
    return {static_cast<int>(screen.x), static_cast<int>(screen.y)};
}

bool screenshotDue(const RunOptions& options, const Session& session) {
    return session.runSeconds() >= options.screenshotAt - 1e-9;
}

std::unique_ptr<FrameOverlay> overlayFor(const RunOptions& options, const DesktopWindow& window) {
    if (!options.development) return nullptr;
    return std::make_unique<DevOverlay>(window.sdlWindow(), window.glContext());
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
    FramePresenter presenter(*window, overlayFor(options, *window));
    if (const ef::Result<> ready = presenter.initialise(); !ready) {
        std::fprintf(stderr, "edgefall: %s\n", ready.error().line().c_str());
        return {1, summarise(world, session, start)};
    }
    std::unique_ptr<GamepadHaptics> haptics;
    if (offscreen) {
        std::fprintf(stderr, "edgefall: no display; rendering offscreen\n");
    } else {
        haptics = std::make_unique<GamepadHaptics>(world);
        if (const ef::Result<> icon = setWindowIcon(window->sdlWindow(), windowIconFile(dataFolder)); !icon)
            ef::log::warning(icon.error().line() + " (the window has no icon)");
    }
    const SoundDevice sound(world);

    // Offscreen, nobody watches: frames are the headless fixed length, as fast as they come, and the run
    // ends once the screenshot is written unless a limit says otherwise.
    const bool endAfterScreenshot =
        offscreen && !options.seconds && !options.frames && options.replayFile.empty();
    FullscreenSetting fullscreen(world, *window);
    FrameLoop::Hooks hooks;
    if (FrameOverlay* overlay = presenter.overlay())
        hooks.takesEvent = [overlay](const SDL_Event& event) { return overlay->handle(event); };
    hooks.command = [&fullscreen](RunnerCommand command) {
        if (command == RunnerCommand::ToggleFullscreen) fullscreen.toggle();
    };
    hooks.beforeFrame = [&fullscreen] { fullscreen.follow(); };
    hooks.safeArea = [&options] { return options.safeArea; };
    FrameLoop loop(world, session, *window, presenter,
                   offscreen ? FrameLoop::Pace::Fixed : FrameLoop::Pace::WallClock, std::move(hooks));
    FrameLimiter limiter;
    bool screenshotPending = !options.screenshotFile.empty();
    int code = 0;
    for (;;) {
        const FrameLoop::Outcome outcome = loop.runFrame();
        if (outcome == FrameLoop::Outcome::Over) break;
        if (outcome == FrameLoop::Outcome::Paused) {
            // Paused (or the replay ran out): wait for the window to come back without spinning.
            SDL_WaitEventTimeout(nullptr, kPausedWaitMilliseconds);
            continue;
        }
        if (screenshotPending && screenshotDue(options, session)) {
            screenshotPending = false;
            if (const ef::Result<> written = presenter.writeScreenshot(options.screenshotFile); !written) {
                std::fprintf(stderr, "edgefall: %s\n", written.error().line().c_str());
                code = 1;
            }
            if (endAfterScreenshot) break;
        }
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
    const WindowSize requested = options.size;
    return [requested](ef::World& world, const std::string& path) -> ef::Result<> {
        const ef::Result<std::unique_ptr<DesktopWindow>> window =
            DesktopWindow::open(pictureSize(world, requested), false, true);
        if (!window) return ef::Error{path, "", window.error().line()};
        FramePresenter presenter(*window.value());
        if (const ef::Result<> ready = presenter.initialise(); !ready)
            return ef::Error{path, "", ready.error().line()};
        presenter.draw(world, 0.0);
        return presenter.writeScreenshot(path);
    };
}

}  // namespace edgefall
