/*
 * Turns a description into live entities in two passes, for a whole scene or for one template.
 * createTree first makes the entities and components and lists them; FieldPass then walks the same
 * description in the same order, takes them back from the lists and sets their fields, so a field
 * can refer to an entity that stands later in the file. BuildContext::resolve finds a referenced
 * entity by child indices, counted from the scene's top level or from an enclosing template root.
 * An error in the context does not stop the field pass; it is read once the pass is over.
 */
#include "platform/scene/SceneDescription.h"

#include "platform/core/Entity.h"
#include "platform/core/World.h"

namespace ef {

// Gives null as soon as a step leads nowhere, so callers must expect it.
Entity* BuildContext::resolve(const ReferenceTarget& target) {
    Entity* at = nullptr;
    std::size_t next = 0;
    if (target.absolute || roots_.empty()) {
        if (!sceneTop_ || target.indices.empty()) return nullptr;
        const int top = target.indices[0];
        if (top < 0 || top >= static_cast<int>(sceneTop_->size())) return nullptr;
        at = (*sceneTop_)[static_cast<std::size_t>(top)];
        // The first index was spent on choosing the top-level entity, so the walk below starts at
        // the second. Indices {2, 0, 1} mean the third top-level entity, its first child, and that
        // one's second child.
        next = 1;
    } else {
        // Counts outward from the innermost root: with a stack of null, A, B, a rootsUp of 0 gives
        // B, 1 gives A and 2 gives the null that stands for the scene's top level.
        const int index = static_cast<int>(roots_.size()) - 1 - target.rootsUp;
        if (index < 0) return nullptr;
        at = roots_[static_cast<std::size_t>(index)];
        if (!at) {  // the scene's top level stands at the bottom of the stack
            if (!sceneTop_ || target.indices.empty()) return nullptr;
            const int top = target.indices[0];
            if (top < 0 || top >= static_cast<int>(sceneTop_->size())) return nullptr;
            at = (*sceneTop_)[static_cast<std::size_t>(top)];
            next = 1;
        }
    }
    for (; at && next < target.indices.size(); ++next) at = at->child(target.indices[next]);
    return at;
}

namespace {

// First pass: every entity and component, in file order.
Entity& createTree(World& world, const EntityDescription& description, Entity* parent,
                   std::vector<Entity*>& entities, std::vector<Component*>& components) {
    Entity& entity = world.createEntity(description.name, parent);
    entity.setTag(description.tag);
    entity.setLayer(description.layer);
    entity.transform().setLocalPosition(description.position);
    entity.transform().setLocalRotation(description.rotation);
    entity.transform().setLocalScale(description.scale);
    if (!description.active) entity.setActive(false);
    // Listed before its children, so A with children B and D, where B holds C, gives A, B, C, D.
    // FieldPass relies on exactly this order.
    entities.push_back(&entity);
    for (const ComponentDescription& c : description.components) {
        Component& added = entity.addComponent(*c.type);
        if (!c.enabled) added.setEnabled(false);
        components.push_back(&added);
    }
    for (const EntityDescription& child : description.children)
        createTree(world, child, &entity, entities, components);
    return entity;
}

struct FieldPass {
    BuildContext& context;
    const std::vector<Entity*>& entities;
    const std::vector<Component*>& components;
    // These run on across calls of apply(), so one FieldPass must serve all the trees whose
    // entities share the lists.
    std::size_t nextEntity = 0;
    std::size_t nextComponent = 0;

    // Second pass: every field, in file order, with the enclosing template roots known.
    void apply(const EntityDescription& description, std::vector<Entity*>& roots) {
        Entity* entity = entities[nextEntity++];
        // Pushed before the fields are set, so references in the root's own components also start
        // from it; popped after the last child.
        if (description.templateRoot) roots.push_back(entity);
        for (const ComponentDescription& c : description.components) {
            Component& component = *components[nextComponent++];
            for (const FieldSet& set : c.fields) set.apply(set.field->address(component), context);
        }
        for (const EntityDescription& child : description.children) apply(child, roots);
        if (description.templateRoot) roots.pop_back();
    }
};

// A top-level entity of that name kept from an earlier load, or null.
Entity* keptFromEarlierLoad(const World& world, const std::string& name) {
    for (const auto& root : world.roots()) {
        if (root->survivesLoads() && root->name() == name) return root.get();
    }
    return nullptr;
}

}  // namespace

Result<> DescriptionBuilder::buildScene(World& world, const EntityDescription& scene) {
    std::vector<Entity*> top;
    std::vector<bool> built;  // per top-level entity: false for one kept from an earlier load
    std::vector<Entity*> entities;
    std::vector<Component*> components;
    World::ConstructionBatch batch(world);
    for (const EntityDescription& child : scene.children) {
        Entity* kept = child.keepAcrossLoads ? keptFromEarlierLoad(world, child.name) : nullptr;
        // One entry per child, kept or made, so that the indices here and in top match those of
        // scene.children.
        built.push_back(kept == nullptr);
        if (kept) {
            top.push_back(kept);  // references in this file reach the kept entity
            continue;
        }
        Entity& made = createTree(world, child, nullptr, entities, components);
        if (child.keepAcrossLoads) world.keepAcrossLoads(made);
        top.push_back(&made);
    }
    BuildContext context;
    context.sceneTop_ = &top;
    // The null marks the scene's top level for references made outside any template instance.
    context.roots_.push_back(nullptr);
    FieldPass pass{context, entities, components};
    for (std::size_t i = 0; i < scene.children.size(); ++i) {
        // A kept entity is not in the lists, so a pass over its description would take the
        // entities of the next one. Its fields stay as they are.
        if (built[i]) pass.apply(scene.children[i], context.roots_);
    }
    if (!context.error_.empty()) return Error::because(context.error_);
    return Done{};
}

Entity& DescriptionBuilder::buildTemplate(World& world, const EntityDescription& root, Entity* parent,
                                          std::string& error) {
    std::vector<Entity*> entities;
    std::vector<Component*> components;
    // Lives until the function returns, so it spans the field pass as well.
    World::ConstructionBatch batch(world);
    Entity& built = createTree(world, root, parent, entities, components);
    BuildContext context;
    FieldPass pass{context, entities, components};
    pass.apply(root, context.roots_);
    // Overwrites what the caller passed in, with an empty text on success; the entity is returned
    // either way.
    error = context.error_;
    return built;
}

}  // namespace ef
