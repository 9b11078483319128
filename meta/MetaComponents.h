#pragma once
// Adds the component types of this subsystem to the registry the scene loader reads.

namespace ef {
class ComponentRegistry;
}

void registerMetaComponents(ef::ComponentRegistry& registry);
