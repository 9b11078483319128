#pragma once
// Simulated time of a world: frame time, the fixed physics step and its accumulator.

#include <cstdint>

namespace ef {

class Clock {
public:
    static constexpr float kFixedStep = 0.02f;             // seconds per physics step
    static constexpr float kHeadlessFrame = 1.0f / 60.0f;  // seconds per frame when nothing else is said
    static constexpr int kDefaultMaxStepsPerFrame = 8;     // a long frame runs at most this many steps

    // Seconds since the world started, up to and including the current frame.
    double time() const { return time_; }
    // Duration of the current frame, seconds.
    float frameSeconds() const { return frameSeconds_; }
    float fixedStepSeconds() const { return kFixedStep; }
    std::uint64_t frameCount() const { return frameCount_; }
    std::uint64_t fixedStepCount() const { return fixedStepCount_; }
    int maxStepsPerFrame() const { return maxStepsPerFrame_; }
    void setMaxStepsPerFrame(int steps) { maxStepsPerFrame_ = steps < 1 ? 1 : steps; }

    // Starts a frame of the given length. Returns the number of fixed steps it runs.
    int beginFrame(float frameSeconds);
    void countFixedStep() { ++fixedStepCount_; }

private:
    double time_ = 0.0;
    float frameSeconds_ = 0.0f;
    double accumulator_ = 0.0;
    std::uint64_t frameCount_ = 0;
    std::uint64_t fixedStepCount_ = 0;
    int maxStepsPerFrame_ = kDefaultMaxStepsPerFrame;
};

}  // namespace ef
