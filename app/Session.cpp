#include "app/Session.h"

#include <cmath>

#include "platform/app/LocalTime.h"
#include "platform/app/SteadyTime.h"
#include "platform/core/World.h"

namespace edgefall {

namespace {

// Slack on the seconds limit so that 300 frames of 1/60 s make five seconds despite rounding.
constexpr double kTimeSlack = 1e-9;

}  // namespace

Session::Session(ef::World& world, SessionLimits limits)
    : world_(world), limits_(limits), startTime_(world.clock().time()) {}

std::string Session::startScene(const std::string& requested) const {
    return replay_ ? replay_->scene : requested;
}

bool Session::loadStartScene(const std::string& name) {
    startTime_ = world_.clock().time();
    if (replay_) {
        ef::local_clock::set(ef::LocalDateTime::fromSecondsSinceEpoch(replay_->startLocalTime));
        clockPinned_ = true;
        followWithSteadyClock();
    } else {
        if (followsSimulatedTime_) {
            ef::local_clock::set(std::nullopt);
            localStart_ = ef::local_clock::now().secondsSinceEpoch();
            followWithSteadyClock();
        }
        if (recordingActive_) recording_.scene = name;
        if (recordingActive_ || followsSimulatedTime_) {
            const std::int64_t start = pinLocalClock(0.0);
            if (recordingActive_) recording_.startLocalTime = start;
        }
    }
    const bool loaded = world_.loadSceneNow(name);
    startTime_ = world_.clock().time();
    return loaded;
}

Session::~Session() {
    if (clockPinned_) ef::local_clock::set(std::nullopt);
    if (steadyFollows_) ef::steady_time::follow(nullptr);
}

void Session::followWithSteadyClock() {
    ef::steady_time::follow([this] { return simulatedSeconds(); });
    steadyFollows_ = true;
}

void Session::startRecording() {
    recordingActive_ = true;
    recording_ = InputTimeline{};
}

void Session::startReplay(InputTimeline timeline) {
    replay_ = std::move(timeline);
    replayNext_ = 0;
}

void Session::setAutopilot(std::unique_ptr<Autopilot> autopilot) {
    autopilot_ = std::move(autopilot);
}

double Session::simulatedSeconds() const {
    return world_.clock().time() - startTime_;
}

// The local time (the system's, or when following simulated time the start's plus the whole seconds of
// `simulatedAt`), pinned for what follows so that the world reads exactly what is recorded.
std::int64_t Session::pinLocalClock(double simulatedAt) {
    ef::LocalDateTime now;
    if (followsSimulatedTime_) {
        now = ef::LocalDateTime::fromSecondsSinceEpoch(localStart_ +
                                                       static_cast<std::int64_t>(std::floor(simulatedAt)));
    } else {
        ef::local_clock::set(std::nullopt);
        now = ef::local_clock::now();
    }
    ef::local_clock::set(now);
    clockPinned_ = true;
    return now.secondsSinceEpoch();
}

void Session::setApplicationPaused(bool paused) {
    if (world_.applicationPaused() == paused) return;
    if (replay_) return;  // a replay pauses the world where the recording did, not where the viewer does
    TimelineEntry entry;
    entry.kind = paused ? TimelineEntry::Kind::Pause : TimelineEntry::Kind::Resume;
    if (recordingActive_) entry.localTime = pinLocalClock(simulatedSeconds());
    world_.setApplicationPaused(paused);
    if (recordingActive_) recording_.entries.push_back(entry);
}

void Session::handle(AppEvent event) {
    switch (event) {
        case AppEvent::FocusLost:
            focused_ = false;
            break;
        case AppEvent::FocusGained:
            focused_ = true;
            break;
        case AppEvent::Minimised:
            minimised_ = true;
            break;
        case AppEvent::Restored:
            minimised_ = false;
            break;
        case AppEvent::CloseRequested:
            world_.quit();
            return;
    }
    setApplicationPaused(paused());
}

// Applies the pauses and resumes recorded before the next frame.
void Session::applyRecordedEvents() {
    while (replayNext_ < replay_->entries.size()) {
        const TimelineEntry& entry = replay_->entries[replayNext_];
        if (entry.kind == TimelineEntry::Kind::Frame) return;
        ef::local_clock::set(ef::LocalDateTime::fromSecondsSinceEpoch(entry.localTime));
        clockPinned_ = true;
        world_.setApplicationPaused(entry.kind == TimelineEntry::Kind::Pause);
        ++replayNext_;
    }
}

bool Session::replayExhausted() const {
    return replay_ && replayNext_ >= replay_->entries.size();
}

bool Session::advance(const ef::InputState& live, float liveFrameSeconds) {
    if (paused() || finished()) return false;
    ef::InputState input = live;
    float frameSeconds = liveFrameSeconds;
    if (replay_) {
        applyRecordedEvents();
        if (replayExhausted()) return false;
        const TimelineEntry& entry = replay_->entries[replayNext_++];
        input = entry.input;
        frameSeconds = entry.frameSeconds;
        ef::local_clock::set(ef::LocalDateTime::fromSecondsSinceEpoch(entry.localTime));
        clockPinned_ = true;
    } else if (autopilot_) {
        autopilot_->drive(world_, input);
    }
    if (recordingActive_) {
        TimelineEntry entry;
        entry.frameSeconds = frameSeconds;
        entry.input = input;
        // The frame's own time: the world reads the clock during the frame, after its length has passed.
        entry.localTime = replay_ ? ef::local_clock::now().secondsSinceEpoch()
                                  : pinLocalClock(simulatedSeconds() + frameSeconds);
        recording_.entries.push_back(std::move(entry));
    } else if (followsSimulatedTime_ && !replay_) {
        pinLocalClock(simulatedSeconds() + frameSeconds);
    }
    world_.input().next() = input;
    world_.step(frameSeconds);
    ++frames_;
    runSeconds_ += static_cast<double>(frameSeconds);
    if (frames_ == 1 && afterFirstFrame_) afterFirstFrame_();
    if (replay_) applyRecordedEvents();  // pauses between this frame and the next, or at the very end
    return true;
}

bool Session::finished() const {
    if (world_.hasQuit()) return true;
    if (limits_.frames && frames_ >= *limits_.frames) return true;
    // The run's own seconds: a game held paused still ends its run.
    if (limits_.seconds && runSeconds() >= *limits_.seconds - kTimeSlack) return true;
    if (replay_ && replayExhausted()) return true;
    if (autopilot_ && autopilot_->finished(world_)) return true;
    return false;
}

}  // namespace edgefall
