#pragma once
// Runs a session with no window: fixed 1/60 s frames, as fast as the machine goes, until the session is
// over.

#include <functional>
#include <string>

#include "app/RunSetup.h"
#include "app/Session.h"
#include "platform/core/Result.h"

namespace ef {
class World;
}

namespace edgefall {

// Renders the world into a PNG file; an error names the file.
using ScreenshotWriter = std::function<ef::Result<>(ef::World& world, const std::string& path)>;

struct HeadlessResult {
    RunSummary summary;
    std::string error;  // a screenshot that could not be written
};

// The screenshot (if the options ask for one) is taken by `screenshot` at its time.
HeadlessResult runHeadless(ef::World& world, Session& session, const RunOptions& options,
                           const ScreenshotWriter& screenshot = {});

// The session limits of a run with these options. A run nobody watches (headless, or a window without a
// display) that nothing else ends lasts five seconds of frames, or until its screenshot if later.
SessionLimits limitsFor(const RunOptions& options, bool watched);

}  // namespace edgefall
