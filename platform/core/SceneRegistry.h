#pragma once
// Scenes by name. A scene is a function that creates its entities in a world; the scene loader registers
// file-backed scenes here, tests register scenes built in code.

#include <functional>
#include <map>
#include <string>

namespace ef {

class World;

class SceneRegistry {
public:
    // Builds the scene's entities. Returns false (after logging why) when the scene cannot be built.
    using Builder = std::function<bool(World&)>;

    void add(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }
    bool contains(const std::string& name) const { return builders_.contains(name); }
    const Builder* find(const std::string& name) const {
        const auto it = builders_.find(name);
        return it == builders_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Builder> builders_;
};

}  // namespace ef
