/*
 * Turns the component's fields into build settings and has NavigationSystem build the world's mesh
 * from them. The outcome is remembered until the next rebuild.
 */
#include "platform/navigation/NavMeshBuilder.h"

#include "platform/core/World.h"
#include "platform/navigation/NavigationSystem.h"

namespace ef {

void NavMeshBuilder::describe(TypeBuilder<NavMeshBuilder>& type) {
    type.name("NavMeshBuilder");
    type.field("root", &NavMeshBuilder::root);
    type.field("walkableSlope", &NavMeshBuilder::walkableSlope);
    type.field("climb", &NavMeshBuilder::climb);
    type.field("agentRadius", &NavMeshBuilder::agentRadius);
    type.field("agentHeight", &NavMeshBuilder::agentHeight);
    type.field("cellSize", &NavMeshBuilder::cellSize);
    type.field("cellHeight", &NavMeshBuilder::cellHeight);
}

NavMeshSettings NavMeshBuilder::settings() const {
    // Initialised by position, and every member is a float: reordering NavMeshSettings would still
    // compile but silently swap values.
    return NavMeshSettings{walkableSlope, climb, agentRadius, agentHeight, cellSize, cellHeight};
}

bool NavMeshBuilder::rebuild() {
    built_ = world().module<NavigationSystem>().build(root.get(), settings(), &entity());
    return built_;
}

}  // namespace ef
