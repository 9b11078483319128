#pragma once
// Adds the component types of the rendering model to a registry, for scene files.

namespace ef {

class ComponentRegistry;

void registerRenderComponents(ComponentRegistry& registry);

}  // namespace ef
