#pragma once
// Scene text as the generator writes it: objects that fit on a line stay on one line, the rest are
// spread over lines with two-space indents, so that the committed files are compact and diff well.

#include <string>

#include <nlohmann/json.hpp>

namespace levelgen {

std::string sceneText(const nlohmann::ordered_json& document);

}  // namespace levelgen
