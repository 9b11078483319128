#pragma once
// Entity: a named node of the scene with a tag, a layer, an active flag, a transform, children and
// components. Entities are owned by their world (through their parent); keep Ref<Entity>, never a pointer.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace ef {

class World;

class Entity final : public Object {
public:
    ~Entity() override;

    World& world() const { return world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool hasTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activates or deactivates this entity; the subtree's enable and disable hooks run at once, in
    // hierarchy order (this entity first, then its children depth first).
    void setActive(bool active);

    Entity* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Entity* child(int index) const;
    Entity* findChild(std::string_view name) const;
    Entity& root();
    // Moves this entity under `newParent` (null: to the top level). With keepWorldPose the world position,
    // rotation and scale stay as they were; otherwise the local values are kept.
    void setParent(Entity* newParent, bool keepWorldPose = true);
    bool isDescendantOf(const Entity& ancestor) const;

    // Components in the order they were added.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* getComponent() const;
    template <class T>
    void getComponents(std::vector<T*>& out) const;
    // This entity first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    Component* getComponent(const ComponentType& type) const;

    // Adds a component; on an active entity its created and enabled hooks run at once.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        attach(std::move(component));
        return added;
    }
    Component& addComponent(const ComponentType& type);

    // Destruction of this entity or of an ancestor has been requested; it takes effect at the end of the
    // frame.
    bool isDestroying() const { return destroying_; }
    // This top-level entity is kept across scene loads (World::keepAcrossLoads).
    bool survivesLoads() const { return survivesLoads_; }
    // Some live component of this entity has a contact or trigger hook: its colliders' contacts are heard.
    bool hasContactListeners() const { return contactListeners_ > 0; }

private:
    friend class World;

    Entity(World& world, std::string name);
    void attach(std::unique_ptr<Component> component);
    void refreshActiveInHierarchy();

    World& world_;
    Transform transform_{*this};
    std::string tag_ = "Untagged";
    int layer_ = kDefaultLayer;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool survivesLoads_ = false;
    bool underConstruction_ = false;  // created in the running construction batch
    int contactListeners_ = 0;        // live components with a contact or trigger hook
    Entity* parent_ = nullptr;
    std::vector<std::unique_ptr<Entity>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Entity::getComponent() const {
    for (const auto& component : components_) {
        if constexpr (std::is_final_v<T>) {
            // Nothing derives from T: its type record tells it apart without a dynamic_cast.
            if (&component->type() == &ComponentType::of<T>()) return static_cast<T*>(component.get());
        } else if (auto* match = dynamic_cast<T*>(component.get())) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
void Entity::getComponents(std::vector<T*>& out) const {
    for (const auto& component : components_) {
        if (auto* match = dynamic_cast<T*>(component.get())) out.push_back(match);
    }
}

template <class T>
T* Entity::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = getComponent<T>()) return own;
    for (const auto& child : children_) {
        if (T* found = child->getComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
void Entity::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    getComponents(out);
    for (const auto& child : children_) child->getComponentsInChildren(out, includeInactive);
}

template <class T>
T* Entity::getComponentInParent() const {
    for (const Entity* e = this; e; e = e->parent_) {
        if (T* found = e->getComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace ef
