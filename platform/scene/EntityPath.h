#pragma once
// Paths that name an entity in scene and template files.
//   "/Arena/Spawns/#3"  absolute: from the scene's top level (scene files only)
//   "Body/Hand", "./Body/Hand"  relative: from the enclosing root (a template's root; the scene's top level
//                       for a scene's own entities)
//   "."                 the enclosing template root itself
// A segment is a child's name (the first child of that name) or "#N", the child at index N (from 0).

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/Result.h"

namespace ef {

class Entity;

struct EntityPath {
    bool absolute = false;
    std::vector<std::variant<std::string, int>> segments;  // child name, or child index
};

// The path that `text` spells, or why it is not one.
Result<EntityPath> parseEntityPath(std::string_view text);

// The absolute path of `entity` from the top level of its world, by names where they are unambiguous
// and by "#N" where they are not.
std::string absolutePathOf(const Entity& entity);

}  // namespace ef
