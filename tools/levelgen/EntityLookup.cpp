/*
 * Both lookups walk the scene's JSON in place and return references into it, so a caller edits the
 * document itself. A missing entity is an error, while a missing component is created. The
 * references point into JSON arrays: adding siblings to the same array can move its elements, so
 * look an entity up again after that.
 */
#include "tools/levelgen/EntityLookup.h"

#include <stdexcept>

namespace levelgen {

using Json = nlohmann::ordered_json;

Json& entityAt(Json& entities, const std::string& path) {
    Json* level = &entities;
    Json* found = nullptr;
    // Starts past the leading slash; an empty path skips the loop and reaches the last throw.
    std::size_t start = 1;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string name =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        found = nullptr;
        for (Json& entity : *level) {
            if (entity.value("name", "") == name) {
                found = &entity;
                break;
            }
        }
        if (!found)
            throw std::logic_error("levelgen: no generated entity at " + path + " (missing '" + name + "')");
        if (slash == std::string::npos) break;
        // Gives a childless parent an empty list to search, which stays in the document even when
        // the lookup then throws.
        if (!found->contains("children")) (*found)["children"] = Json::array();
        level = &(*found)["children"];
        start = slash + 1;
    }
    if (!found) throw std::logic_error("levelgen: '" + path + "' is not an absolute entity path");
    return *found;
}

Json& componentOf(Json& entity, const std::string& type) {
    if (!entity.contains("components")) entity["components"] = Json::array();
    for (Json& component : entity["components"]) {
        if (component.value("type", "") == type) return component;
    }
    entity["components"].push_back(Json{{"type", type}});
    return entity["components"].back();
}

}  // namespace levelgen
