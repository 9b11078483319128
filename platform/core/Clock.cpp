#include "platform/core/Clock.h"

namespace ef {

int Clock::beginFrame(float frameSeconds) {
    frameSeconds_ = frameSeconds < 0.0f ? 0.0f : frameSeconds;
    time_ += frameSeconds_;
    ++frameCount_;
    accumulator_ += frameSeconds_;
    // A tolerance keeps 1/60 s frames from losing a step to rounding (0.02 * 3 = 0.06 = 3.6 frames).
    constexpr double kTolerance = 1e-7;
    int steps = 0;
    while (accumulator_ + kTolerance >= kFixedStep && steps < maxStepsPerFrame_) {
        accumulator_ -= kFixedStep;
        ++steps;
    }
    // Time that could not be simulated within the cap is dropped rather than carried as a debt.
    if (accumulator_ >= kFixedStep) accumulator_ = 0.0;
    if (accumulator_ < 0.0) accumulator_ = 0.0;
    return steps;
}

}  // namespace ef
