#pragma once
// Finding a generated entity by its absolute path ("/Canvas/Home/Play") in a scene document that is still
// being built, so that content added in one place can bind what another place laid out.

#include <string>

#include <nlohmann/json.hpp>

namespace levelgen {

// The entity object at `path` among `entities` (a scene's top-level array), following child names.
// Throws std::logic_error naming the path when nothing is there: the generator's own layout is wrong.
nlohmann::ordered_json& entityAt(nlohmann::ordered_json& entities, const std::string& path);

// The first component of `type` on `entity`, added (with no fields) when it has none.
nlohmann::ordered_json& componentOf(nlohmann::ordered_json& entity, const std::string& type);

}  // namespace levelgen
