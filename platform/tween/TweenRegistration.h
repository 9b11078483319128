#pragma once
// Makes the tween types that components expose as fields (the easing kind) loadable from scene files.

namespace ef {

class ComponentRegistry;

// Adds Ease to the registry, by the names of easeName (or by number).
void registerTweenTypes(ComponentRegistry& registry);

}  // namespace ef
