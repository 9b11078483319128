#pragma once
// A run of the world, frame by frame, whatever shows it: the runner hands it the live input and frame
// length, and the session decides what the world sees. It records the input timeline, replays one in
// place of the live input, lets an autopilot write the input, applies the application's pause and
// resume (the simulation does not advance while paused), and knows when the run is over.
//
// Recording and replaying pin the local wall clock (ef::local_clock) for every entry, so logic that reads
// the date replays too; the pin is released when the session ends. A run that nobody watches in real time
// (headless, or offscreen) makes the clocks follow its simulated time: the local clock reads the start's
// local time plus the whole simulated seconds, and the steady clock (ef::steady_time) the simulated seconds,
// so what the game measures in time is what was simulated. A replay's steady clock follows it too.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/AppEvent.h"
#include "app/Autopilot.h"
#include "app/InputTimeline.h"

namespace ef {
class World;
}

namespace edgefall {

struct SessionLimits {
    std::optional<double> seconds;  // seconds of frames (paused ones included) after which the run is over
    std::optional<std::int64_t> frames;  // frames after which the run is over
};

class Session {
public:
    explicit Session(ef::World& world, SessionLimits limits = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Starts capturing the timeline (call before loadStartScene).
    void startRecording();
    // Replays `timeline` instead of the live input; the run is over when it is exhausted. The start
    // scene is then the timeline's.
    void startReplay(InputTimeline timeline);
    // The scene a run starts in: the replay's, or `requested`.
    std::string startScene(const std::string& requested) const;
    // Loads the start scene now, with the local clock pinned when recording or replaying. False if the
    // load failed.
    bool loadStartScene(const std::string& name);
    // Lets `autopilot` write the input of every frame.
    void setAutopilot(std::unique_ptr<Autopilot> autopilot);
    // Makes the local and steady clocks follow simulated time (call before loadStartScene).
    void followSimulatedTime() { followsSimulatedTime_ = true; }
    // Runs `action` once, right after the session's first frame.
    void afterFirstFrame(std::function<void()> action) { afterFirstFrame_ = std::move(action); }

    // A change in the application's life: focus, minimising, closing.
    void handle(AppEvent event);
    // True while the window is unfocused or minimised: frames do not advance the simulation.
    bool paused() const { return !focused_ || minimised_; }

    // Runs one frame, unless paused or over. The input and length are `live` and `liveFrameSeconds`, or
    // the replay's, after the autopilot had its say. Returns whether a frame ran.
    bool advance(const ef::InputState& live, float liveFrameSeconds);
    bool finished() const;

    // Frames and simulated seconds run by this session.
    std::int64_t frames() const { return frames_; }
    double simulatedSeconds() const;
    // Seconds of the frames run by this session, paused ones included (simulated time stands still in
    // those): the run's own clock, for screenshots.
    double runSeconds() const { return runSeconds_; }
    // The timeline being replayed, or null.
    const InputTimeline* replayTimeline() const { return replay_ ? &*replay_ : nullptr; }
    // Notes in the recording the store file the run starts from.
    void setRecordedStore(std::string contents) { recording_.initialStore = std::move(contents); }
    // Notes in the recording the settings file the run starts from.
    void setRecordedSettings(std::string contents) { recording_.initialSettings = std::move(contents); }
    // The build stamp the recording carries (app/BuildStamp.h).
    void setRecordedBuild(std::string stamp) { recording_.recordedBy = std::move(stamp); }
    // What was recorded so far (empty unless recording).
    const InputTimeline& recording() const { return recording_; }
    bool recordingActive() const { return recordingActive_; }

private:
    void setApplicationPaused(bool paused);
    std::int64_t pinLocalClock(double simulatedAt);
    // Lets the steady clock read the simulated seconds.
    void followWithSteadyClock();
    void applyRecordedEvents();
    bool replayExhausted() const;

    ef::World& world_;
    SessionLimits limits_;
    double startTime_ = 0.0;
    std::int64_t frames_ = 0;
    double runSeconds_ = 0.0;
    bool focused_ = true;
    bool minimised_ = false;
    bool clockPinned_ = false;
    bool followsSimulatedTime_ = false;
    bool steadyFollows_ = false;
    std::int64_t localStart_ = 0;  // local seconds since the epoch when the run started (following only)

    bool recordingActive_ = false;
    InputTimeline recording_;
    std::optional<InputTimeline> replay_;
    std::size_t replayNext_ = 0;
    std::unique_ptr<Autopilot> autopilot_;
    std::function<void()> afterFirstFrame_;
};

}  // namespace edgefall
