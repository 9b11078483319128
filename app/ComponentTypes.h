#pragma once
// Every component type the scene files may name: the engine's and the game's.

namespace ef {
class ComponentRegistry;
}

namespace edgefall {

void registerAllComponentTypes(ef::ComponentRegistry& registry);

}  // namespace edgefall
