/*
 * Runs one frame per call and tells the caller whether to go on. The input gathered from the
 * events becomes the state the session advances with, and the world is drawn only after that.
 */
#include "app/window/FrameLoop.h"

#include <algorithm>

#include <SDL2/SDL.h>

#include "app/Session.h"
#include "app/window/FramePresenter.h"
#include "app/window/FrameWindow.h"
#include "platform/core/Clock.h"
#include "platform/core/World.h"

namespace edgefall {

FrameLoop::FrameLoop(ef::World& world, Session& session, FrameWindow& window, FramePresenter& presenter,
                     Pace pace, Hooks hooks)
    : world_(world),
      session_(session),
      window_(window),
      presenter_(presenter),
      pace_(pace),
      hooks_(std::move(hooks)) {}

void FrameLoop::takeEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (hooks_.takesEvent && hooks_.takesEvent(event)) continue;
        if (const auto app = appEventOf(event)) session_.handle(*app);
        const RunnerCommand command = input_.handle(event, window_.windowSize(), window_.drawableSize());
        if (command != RunnerCommand::None && hooks_.command) hooks_.command(command);
    }
}

float FrameLoop::nextFrameSeconds() {
    // Measured on paused frames and at a fixed pace too: a pause does not pile up into one long
    // frame, and frameMilliseconds_ stays real time.
    const auto now = SteadyClock::now();
    const std::chrono::duration<double> since = now - last_;
    last_ = now;
    frameMilliseconds_ = 1000.0 * since.count();
    if (pace_ == Pace::Fixed) return ef::Clock::kHeadlessFrame;
    // A stall of 2.5 s gives 0.1 s, and two calls at the same instant still give a length above
    // zero.
    return std::clamp(static_cast<float>(since.count()), 1e-4f, kLongestFrame);
}

FrameLoop::Outcome FrameLoop::runFrame() {
    takeEvents();
    // Must come before takeState(): the hook may resize the drawable, as followPage() does, and
    // the state is taken for the drawable's size.
    if (hooks_.beforeFrame) hooks_.beforeFrame();
    if (session_.finished()) return Outcome::Over;
    const float frameSeconds = nextFrameSeconds();
    ef::InputState state = input_.takeState(window_.drawableSize());
    if (hooks_.safeArea) state.safeArea = hooks_.safeArea();
    const bool advanced = session_.advance(state, frameSeconds);
    // The first frame is drawn even when paused, so that the window never shows nothing.
    if (!advanced && drawn_) return session_.finished() ? Outcome::Over : Outcome::Paused;
    presenter_.draw(world_, frameMilliseconds_);
    presenter_.present();
    drawn_ = true;
    return Outcome::Drawn;
}

}  // namespace edgefall
