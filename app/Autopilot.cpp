#include "app/Autopilot.h"

namespace edgefall {

// No bot is built in yet; the runner reports that --bot is unavailable.
std::unique_ptr<Autopilot> makeAutopilot() { return nullptr; }

}  // namespace edgefall
