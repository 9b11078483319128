#pragma once
// Runs a world without a window for a number of frames or seconds and summarises the run in one line
// of JSON.

#include <cstdint>
#include <string>

namespace ef {
class World;
}

namespace edgefall {

struct HeadlessRunLimits {
    double seconds = 5.0;      // simulated seconds to run (when frames is 0)
    std::int64_t frames = 0;   // frames to run, if not 0
    float frameSeconds = 1.0f / 60.0f;
};

struct HeadlessRunSummary {
    std::string scene;
    std::int64_t frames = 0;
    double simSeconds = 0.0;
    double wallSeconds = 0.0;

    std::string json() const;
};

HeadlessRunSummary runHeadless(ef::World& world, const HeadlessRunLimits& limits);

}  // namespace edgefall
