#pragma once
// One frame of the game in a window: the window's events in, the session advanced by the frame's length,
// the world drawn and shown. The desktop runner calls it in a loop of its own until the run is over; the
// browser calls it from its animation frames (app/web). Both play the same frame.

#include <chrono>
#include <functional>

#include "app/window/SdlInput.h"
#include "platform/core/Input.h"

union SDL_Event;

namespace ef {
class World;
}

namespace edgefall {

class FramePresenter;
class FrameWindow;
class Session;

class FrameLoop {
public:
    // How long a frame is for the world.
    enum class Pace {
        WallClock,  // the time since the last frame (a stall counts as kLongestFrame at most)
        Fixed,      // the headless 1/60 s, however long the frame took: nobody watches in real time
    };
    // What a frame did.
    enum class Outcome {
        Drawn,   // the world advanced and was drawn
        Paused,  // the application is paused (or a replay ran out): nothing to draw until it resumes
        Over,    // the session is over
    };
    // What a runner adds to the frame.
    struct Hooks {
        // Sees each event first; true when it takes it, so that the game does not see it.
        std::function<bool(const SDL_Event&)> takesEvent;
        // A command of the runner's own keys (F11, Alt+Enter).
        std::function<void(RunnerCommand)> command;
        // Runs before the frame's input is taken (the window turning to follow a setting).
        std::function<void()> beforeFrame;
        // The screen's safe area for this frame, drawable pixels; none when empty.
        std::function<ef::ScreenInsets()> safeArea;
    };

    // A stall longer than this is not caught up (seconds).
    static constexpr float kLongestFrame = 0.1f;

    FrameLoop(ef::World& world, Session& session, FrameWindow& window, FramePresenter& presenter, Pace pace,
              Hooks hooks);

    Outcome runFrame();
    // The wall time between the last two frames, milliseconds.
    double frameMilliseconds() const { return frameMilliseconds_; }

private:
    using SteadyClock = std::chrono::steady_clock;

    void takeEvents();
    float nextFrameSeconds();

    ef::World& world_;
    Session& session_;
    FrameWindow& window_;
    FramePresenter& presenter_;
    Pace pace_;
    Hooks hooks_;
    SdlInput input_;
    SteadyClock::time_point last_ = SteadyClock::now();
    double frameMilliseconds_ = 0.0;
    bool drawn_ = false;
};

}  // namespace edgefall
