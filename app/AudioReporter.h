#pragma once
// The "audio" section of the state report.

#include <nlohmann/json_fwd.hpp>

namespace ef {
class World;
}

namespace edgefall {

// "audio": {"cues": [{"name", "frame"}, ...] (the cues played, oldest first), "music" (the music cue
// playing, or null), "paused", "ducked", "volumes": {"master", "effects", "music"} (linear 0..1),
// "counts": {"played", "limited", "stolen", "voiceless"}}.
void reportAudio(ef::World& world, nlohmann::json& section);

}  // namespace edgefall
