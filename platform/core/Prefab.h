#pragma once
// A template from which copies of an entity tree are spawned. The scene loader makes them from prefab
// files; tests and tools may build them in code.

#include <functional>
#include <memory>
#include <string>

namespace ef {

class Entity;
class World;

class Prefab {
public:
    virtual ~Prefab() = default;
    virtual const std::string& name() const = 0;
    // Builds a copy under `parent` (null: at the top level) with the template's local placement. Called by
    // World::spawn inside a construction batch, so no hook runs while the copy is being built.
    virtual Entity& build(World& world, Entity* parent) const = 0;
};

// A prefab whose build step is a function.
class CodePrefab final : public Prefab {
public:
    using Builder = std::function<Entity&(World&, Entity*)>;
    CodePrefab(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}
    const std::string& name() const override { return name_; }
    Entity& build(World& world, Entity* parent) const override { return builder_(world, parent); }

private:
    std::string name_;
    Builder builder_;
};

using PrefabPtr = std::shared_ptr<const Prefab>;

}  // namespace ef
