#include "app/web/BrowserRun.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include "app/GameReporters.h"
#include "app/RunnerMain.h"
#include "app/StateReport.h"
#include "app/web/BrowserWindow.h"
#include "app/web/PageSafeArea.h"
#include "app/window/FrameLoop.h"
#include "app/window/FramePresenter.h"
#include "app/window/SoundDevice.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioService.h"
#include "platform/backends/web/BrowserVibration.h"
#include "platform/core/Log.h"
#include "platform/sdk/HapticsDevice.h"

namespace {

// clang-format off
// Tells the page a frame was drawn (the page's script hides its loading screen at the first).
EM_JS(void, tellPageOfFrame, (int frames), {
    if (Module.onGameFrame) Module.onGameFrame(frames);
});

// Gives the page `Module.edgefall.report()`: the state report of the run (the JSON that --report writes),
// for tests and for whoever looks into a page that plays oddly.
EM_JS(void, offerReportToPage, (void* browserRun), {
    Module.edgefall = {
        report: function() { return JSON.parse(UTF8ToString(_edgefall_page_report(browserRun))); },
    };
});

// Once the run is over (its frames and world gone), the report stays the last one.
EM_JS(void, leaveFinalReportToPage, (const char* json), {
    var last = JSON.parse(UTF8ToString(json));
    Module.edgefall = {ended: true, report: function() { return last; }};
});
// clang-format on

}  // namespace

namespace edgefall {

namespace {

// The browser calls for frames at the display's refresh: 60 a second on most screens.
constexpr int kDisplayFramesPerSecond = 60;

// Every part of the game in the page, for as long as the browser runs its frames.
class BrowserRun {
public:
    BrowserRun(std::unique_ptr<Run> run, std::unique_ptr<BrowserWindow> window)
        : run_(std::move(run)),
          window_(std::move(window)),
          presenter_(*window_),
          sound_(run_->world),
          loop_(run_->world, run_->session, *window_, presenter_, paceOf(run_->options), hooks()) {
        run_->world.module<ef::HapticsDevice>().install(&vibration_);
        safeArea_ = safeAreaNow();
        // The page's report lists the latest cues played, as a run's --report does.
        run_->world.module<ef::AudioService>().recordPlayedCues(true);
    }
    ~BrowserRun() { run_->world.module<ef::HapticsDevice>().install(nullptr); }
    BrowserRun(const BrowserRun&) = delete;
    BrowserRun& operator=(const BrowserRun&) = delete;

    ef::Result<> initialise() { return presenter_.initialise(); }

    // One animation frame; false once the run is over.
    bool frame() {
        followFrameRate();
        const FrameLoop::Outcome outcome = loop_.runFrame();
        if (outcome == FrameLoop::Outcome::Drawn) tellPageOfFrame(static_cast<int>(++framesDrawn_));
        return outcome != FrameLoop::Outcome::Over;
    }

    // The state report, valid until the next call.
    const char* report() {
        StateReport state;
        addGameReporters(state);
        report_ = state.snapshot(run_->world).dump();
        return report_.c_str();
    }

    // Ends the run: what it was asked to leave behind is written, its summary goes to the console, and
    // the page keeps its last report.
    void end() {
        run_->world.quit();
        endRun(*run_, 0, summarise(run_->world, run_->session, start_));
        leaveFinalReportToPage(report());
    }

private:
    // An autoplayer plays the same game whatever the machine's speed: frames of the headless length.
    static FrameLoop::Pace paceOf(const RunOptions& options) {
        return options.player == AutoPlayer::None ? FrameLoop::Pace::WallClock : FrameLoop::Pace::Fixed;
    }

    FrameLoop::Hooks hooks() {
        FrameLoop::Hooks hooks;
        hooks.beforeFrame = [this] {
            if (window_->followPage()) safeArea_ = safeAreaNow();
        };
        hooks.safeArea = [this] { return safeArea_; };
        return hooks;
    }

    // The page's safe area in drawing pixels. Reading it makes the browser compute a style, so it is read
    // at the start and again only when the canvas changes size (a turned phone, a resized window): the
    // insets change with the viewport.
    ef::ScreenInsets safeAreaNow() const {
        const ef::ScreenInsets css = pageSafeAreaInCssPixels();
        const auto ratio = static_cast<float>(window_->pixelRatio());
        return ef::ScreenInsets{css.left * ratio, css.top * ratio, css.right * ratio, css.bottom * ratio};
    }

    // The game's frame rate as the browser's frame timing: every animation frame, or one in N.
    void followFrameRate() {
        const int wanted = ef::application::targetFrameRate();
        if (wanted == frameRate_) return;
        frameRate_ = wanted;
        const int interval = wanted <= 0 || wanted >= kDisplayFramesPerSecond
                                 ? 1
                                 : (kDisplayFramesPerSecond + wanted / 2) / wanted;
        emscripten_set_main_loop_timing(EM_TIMING_RAF, interval);
    }

    std::unique_ptr<Run> run_;
    std::unique_ptr<BrowserWindow> window_;
    FramePresenter presenter_;
    SoundDevice sound_;
    ef::BrowserVibration vibration_;
    FrameLoop loop_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    int frameRate_ = -1;  // the target frame rate the browser's timing was set for; -1 before the first
    std::int64_t framesDrawn_ = 0;
    std::string report_;
    ef::ScreenInsets safeArea_;  // drawing pixels, as safeAreaNow() last read it
};

void runFrame(void* state) {
    auto* browser = static_cast<BrowserRun*>(state);
    if (browser->frame()) return;
    emscripten_cancel_main_loop();
    browser->end();
    delete browser;  // NOLINT(cppcoreguidelines-owning-memory): the browser's frames held it
}

}  // namespace

void runInBrowser(std::unique_ptr<Run> run) {
    ef::Result<std::unique_ptr<BrowserWindow>> window = BrowserWindow::open();
    if (!window) {
        std::fprintf(stderr, "edgefall: %s\n", window.error().line().c_str());
        return;
    }
    auto browser = std::make_unique<BrowserRun>(std::move(run), std::move(window).value());
    if (const ef::Result<> ready = browser->initialise(); !ready) {
        std::fprintf(stderr, "edgefall: %s\n", ready.error().line().c_str());
        return;
    }
    // The browser's frames own the run from here (runFrame lets it go when it is over); main returns and
    // leaves the runtime alive.
    offerReportToPage(browser.get());
    emscripten_set_main_loop_arg(runFrame, browser.release(), 0, 0);
}

}  // namespace edgefall

extern "C" EMSCRIPTEN_KEEPALIVE const char* edgefall_page_report(void* browserRun) {
    return static_cast<edgefall::BrowserRun*>(browserRun)->report();
}
