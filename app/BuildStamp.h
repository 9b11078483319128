#pragma once
// What a recording depends on besides its input: the game's version and the checksum of the data that
// shapes play (scenes, templates, materials, animator controllers, themes, the cue table). A recording
// carries the stamp of the build that made it, so a replay in another build says so instead of quietly
// playing a different game.

#include <filesystem>
#include <string>

namespace edgefall {

// "VERSION CHECKSUM" of this build with the data in `dataFolder` (the checksum in hexadecimal).
std::string buildStamp(const std::filesystem::path& dataFolder);

}  // namespace edgefall
