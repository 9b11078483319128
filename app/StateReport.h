#pragma once
// The state report: a JSON snapshot of the world written at exit (--report FILE), for tests and bug
// reports. The engine part gives the scene, frame, time, every entity and the live particles by their
// source; each game subsystem adds its own section by registering a reporter (see GameReporters.cpp).

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Result.h"

namespace ef {
class World;
}

namespace edgefall {

// Fills `section` (a JSON object) with what one subsystem wants to say about the world.
using Reporter = std::function<void(ef::World& world, nlohmann::json& section)>;

class StateReport {
public:
    // Adds a reporter whose output goes under the top-level key `section`.
    void add(std::string section, Reporter reporter);
    // The whole report: the engine fields, then one object per section.
    nlohmann::json snapshot(ef::World& world) const;
    // Writes the snapshot; an error names the file.
    ef::Result<> write(ef::World& world, const std::string& path) const;

private:
    std::vector<std::pair<std::string, Reporter>> reporters_;
};

// The engine fields: "scene", "frame", "time" (simulated seconds) and "entities", a list in hierarchy
// order of {"name", "path", "position": [x, y, z] (world, metres), "active" (in the hierarchy)}.
void reportEngineState(ef::World& world, nlohmann::json& report);

}  // namespace edgefall
