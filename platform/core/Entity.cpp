/*
 * Keeps the tree of entities: each entity owns its children and components, the world owns the
 * roots, and reparenting moves that ownership from one list to another. An entity's activity in
 * the hierarchy combines its own switch with its parent's cached state. Both setActive and
 * setParent end in refreshActiveInHierarchy, which notifies the world only when the result
 * changes.
 */
#include "platform/core/Entity.h"

#include <algorithm>

#include "platform/core/World.h"

namespace ef {

Entity::Entity(World& world, std::string name) : world_(world) {
    setName(std::move(name));
}

Entity::~Entity() {
    // Children and components go first, while this entity's slot is still valid for their hooks' lookups.
    children_.clear();
    components_.clear();
}

Entity* Entity::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

// Searches direct children only; with duplicate names the earliest in the list wins.
Entity* Entity::findChild(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name() == name) return c.get();
    }
    return nullptr;
}

Entity& Entity::root() {
    Entity* e = this;
    while (e->parent_) e = e->parent_;
    return *e;
}

bool Entity::isDescendantOf(const Entity& ancestor) const {
    // Starts at the parent, so an entity is not its own descendant; setParent therefore tests for
    // itself separately.
    for (const Entity* e = parent_; e; e = e->parent_) {
        if (e == &ancestor) return true;
    }
    return false;
}

void Entity::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActiveInHierarchy();
}

void Entity::refreshActiveInHierarchy() {
    // Reads only the parent's cached flag, so the parent's must be current before its children are
    // refreshed.
    const bool shouldBeActive = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (shouldBeActive == activeInHierarchy_) return;
    if (shouldBeActive) {
        world_.onHierarchyActivated(*this);
    } else {
        world_.onHierarchyDeactivated(*this);
    }
}

void Entity::setParent(Entity* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    if (newParent == this || (newParent && newParent->isDescendantOf(*this))) return;  // would make a cycle

    // Read before parent_ changes, because the world pose derives from the parent chain.
    const Vec3 worldPosition = transform_.position();
    const Quat worldRotation = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();

    auto& oldSiblings = parent_ ? parent_->children_ : world_.roots_;
    auto it =
        std::find_if(oldSiblings.begin(), oldSiblings.end(), [&](const auto& p) { return p.get() == this; });
    // Take ownership out first: erasing a slot that still owned this entity would destroy it in
    // mid-call.
    std::unique_ptr<Entity> self = std::move(*it);
    oldSiblings.erase(it);

    parent_ = newParent;
    transform_.parent_ = newParent ? &newParent->transform_ : nullptr;
    transform_.invalidate();   // the world pose now derives from another chain
    world_.noteScaleChange();  // and so may its scale
    auto& newSiblings = newParent ? newParent->children_ : world_.roots_;
    newSiblings.push_back(std::move(self));

    if (keepWorldPose) {
        transform_.setPositionAndRotation(worldPosition, worldRotation);
        const Vec3 parentScale = newParent ? newParent->transform_.lossyScale() : Vec3(1.0f);
        // Divides by the size and restores the sign: world scale 6 under parent scale -2 gives 6 /
        // 2 * -1 = -3. The floor prevents division by zero.
        transform_.setLocalScale(worldScale / glm::max(glm::abs(parentScale), Vec3(1e-6f)) *
                                 glm::sign(parentScale));
    }
    refreshActiveInHierarchy();
}

// Returns the first match in order of attachment; a component of a derived type also matches.
Component* Entity::getComponent(const ComponentType& type) const {
    for (const auto& component : components_) {
        if (type.isInstance(*component)) return component.get();
    }
    return nullptr;
}

Component& Entity::addComponent(const ComponentType& type) {
    std::unique_ptr<Component> component = type.create();
    assert(component && "component type has no default constructor");
    Component& added = *component;
    attach(std::move(component));
    return added;
}

void Entity::attach(std::unique_ptr<Component> component) {
    // The owner is set before the world is told of the component.
    component->entity_ = this;
    component->registerIn(world_.objectTable());
    Component& added = *component;
    components_.push_back(std::move(component));
    world_.registerComponent(*this, added);
}

}  // namespace ef
