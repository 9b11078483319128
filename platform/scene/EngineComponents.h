#pragma once
// Every engine module's component types, registered in one call (the game adds its own after).

namespace ef {

class ComponentRegistry;

// Physics, rendering, interface and animation component types, their enumerations and base references.
void registerEngineComponents(ComponentRegistry& registry);

}  // namespace ef
