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

namespace ef {

class Entity;

struct EntityPath {
    bool absolute = false;
    std::vector<std::variant<std::string, int>> segments;  // child name, or child index
};

// Parses a path; on failure returns false and says why in `problem`.
bool parseEntityPath(std::string_view text, EntityPath& path, std::string& problem);

// The absolute path of `entity` from the top level of its world, by names where they are unambiguous
// and by "#N" where they are not.
std::string absolutePathOf(const Entity& entity);

}  // namespace ef
