/*
 * Rejects build settings that would make the cell arithmetic meaningless, testing one field after
 * another and returning at the first that fails, so a second bad value shows up only once the
 * first is corrected.
 */
#include "platform/navigation/NavMeshSettings.h"

#include <cmath>

#include <fmt/format.h>

namespace ef {

namespace {

// Whether `value` is a finite number above `minimum` (or at least `minimum` when `inclusive`).
bool within(float value, float minimum, bool inclusive) {
    // The finiteness test matters for infinity, which would pass either comparison; NaN fails all
    // of them.
    return std::isfinite(value) && (inclusive ? value >= minimum : value > minimum);
}

}  // namespace

Result<> validate(const NavMeshSettings& s) {
    if (!within(s.walkableSlope, 0.0f, true) || s.walkableSlope >= 90.0f) {
        return Error::because(
            fmt::format("walkableSlope must lie in 0..90 degrees (90 excluded), got {}", s.walkableSlope));
    }
    if (!within(s.climb, 0.0f, true))
        return Error::because(fmt::format("climb must be 0 or more metres, got {}", s.climb));
    if (!within(s.agentRadius, 0.0f, true)) {
        return Error::because(fmt::format("agentRadius must be 0 or more metres, got {}", s.agentRadius));
    }
    if (!within(s.agentHeight, 0.0f, false)) {
        return Error::because(
            fmt::format("agentHeight must be greater than 0 metres, got {}", s.agentHeight));
    }
    // Zero is refused here, unlike for climb or agentRadius, because the build divides lengths by
    // both cell sizes to count cells.
    if (!within(s.cellSize, 0.0f, false)) {
        return Error::because(fmt::format("cellSize must be greater than 0 metres, got {}", s.cellSize));
    }
    if (!within(s.cellHeight, 0.0f, false)) {
        return Error::because(fmt::format("cellHeight must be greater than 0 metres, got {}", s.cellHeight));
    }
    return Done{};
}

}  // namespace ef
