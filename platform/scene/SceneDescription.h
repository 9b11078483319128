#pragma once
// A scene or template file after it has been checked: every entity, component and field value decoded,
// every path resolved to child indices. Building entities from a description cannot meet bad data, so a
// scene is either refused whole at load time or built whole.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ComponentType.h"
#include "platform/core/Math.h"
#include "platform/core/Result.h"

namespace ef {

class Entity;
class World;
class BuildContext;

// Where a reference points, as child indices from a base entity.
struct ReferenceTarget {
    bool absolute = false;     // the base is the scene's top level
    int rootsUp = 0;           // otherwise: the enclosing template root, this many roots further out
    std::vector<int> indices;  // children from the base; for the top level, the first is a top-level index
};

// Stores a decoded value into a field (whose address is given) of a freshly built component.
using FieldApply = std::function<void(void* field, BuildContext& context)>;

struct FieldSet {
    const FieldInfo* field = nullptr;
    FieldApply apply;
};

struct ComponentDescription {
    const ComponentType* type = nullptr;
    bool enabled = true;
    std::vector<FieldSet> fields;  // in file order
};

struct EntityDescription {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{0.0f};
    Quat rotation = identityRotation();
    Vec3 scale{1.0f};
    bool templateRoot = false;  // the root of a template (a prefab file, or an instance of one)
    // A scene's top-level entity built by the first load that names it and kept across loads after it:
    // later loads find the kept one under its name and build no second copy.
    bool keepAcrossLoads = false;
    std::vector<ComponentDescription> components;
    std::vector<EntityDescription> children;
};

// Resolves references while a description is being built.
class BuildContext {
public:
    // The entity a reference points at, or null (and the build is marked failed).
    Entity* resolve(const ReferenceTarget& target);
    // Records the first problem met while building (only references to base types can fail here).
    void fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
    }
    const std::string& error() const { return error_; }

private:
    friend class DescriptionBuilder;
    std::vector<Entity*>* sceneTop_ = nullptr;  // top-level entities of the scene being built, if any
    std::vector<Entity*> roots_;                // enclosing template roots, innermost last
    std::string error_;
};

// Builds entity trees from descriptions: every entity and component first, then every field, so that
// references can point anywhere in the tree.
class DescriptionBuilder {
public:
    // Builds a scene's top-level entities (the children of `scene`) at the top level of `world`.
    static Result<> buildScene(World& world, const EntityDescription& scene);
    // Builds a template's tree under `parent` (null: at the top level); `error` receives any problem.
    static Entity& buildTemplate(World& world, const EntityDescription& root, Entity* parent,
                                 std::string& error);
};

}  // namespace ef
