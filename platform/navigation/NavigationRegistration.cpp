/*
 * Holds no state: the caller chooses which registry learns the two component types, and when.
 */
#include "platform/navigation/NavigationRegistration.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMeshBuilder.h"

namespace ef {

void registerNavigationComponents(ComponentRegistry& registry) {
    registry.add<NavMeshBuilder>();
    registry.add<NavAgent>();
}

}  // namespace ef
