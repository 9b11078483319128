#pragma once
// The input timeline of a run: for every frame the input state the world saw, the frame's length and the
// local wall-clock time pinned for it, plus the moments the application was paused and resumed. Recording
// one and replaying it into a fresh world of the same scene reproduces that world bit for bit, since
// frames are the only thing the outside world feeds the simulation.
//
// The file is text, one entry a line. Floats are written in hexadecimal so they read back exactly:
//   edgefall-input-timeline 1
//   scene 1
//   start <local time>                     (pinned while the scene loads)
//   store <hex bytes>|-                    (the saved-progress file the run started from; - for none)
//   settings <hex bytes>|-                 (the settings file the run started from; optional, - for none)
//   build <version> <data checksum>        (the build that recorded it, app/BuildStamp.h; optional)
//   frame <seconds> <local time> <pointer x> <pointer y> <held> <screen w> <screen h> <move x> <move y>
//   [button=0|1 ...]
//         [@safe=<left>,<top>,<right>,<bottom>]  (the screen's safe-area insets, when it has any)
//         [@down] [@up] [@tap=button ...]  (the edges since the previous frame: pointer down, up, buttons
//         pressed)
//   pause <local time>
//   resume <local time>
// where <local time> is whole seconds since 0001-01-01 (ef::LocalDateTime::secondsSinceEpoch).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Result.h"

namespace edgefall {

struct TimelineEntry {
    enum class Kind { Frame, Pause, Resume };
    Kind kind = Kind::Frame;
    float frameSeconds = 0.0f;   // frames only
    std::int64_t localTime = 0;  // seconds since 0001-01-01, pinned while the entry is applied
    ef::InputState input;        // frames only
};

class InputTimeline {
public:
    std::string scene;                // scene the recording started in
    std::int64_t startLocalTime = 0;  // local time pinned while that scene loaded
    std::string initialStore;         // contents of the store file at the start (empty: there was none)
    std::string initialSettings;      // contents of the settings file at the start (empty: there was none)
    std::string recordedBy;           // the build stamp of the recording build; empty in older timelines
    std::vector<TimelineEntry> entries;

    std::size_t frameCount() const;
    // Writes the timeline; an error names the file.
    ef::Result<> save(const std::string& path) const;
};

// Reads a timeline written by InputTimeline::save; an error reads "FILE:LINE: what was expected".
ef::Result<InputTimeline> loadInputTimeline(const std::string& path);

}  // namespace edgefall
