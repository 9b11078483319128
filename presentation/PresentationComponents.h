#pragma once
// The component types of the presentation folder, for scene files.

namespace ef {
class ComponentRegistry;
}  // namespace ef

// Adds off-screen markers and their tracker, mesh colouring, the shader fill and the point pattern.
void registerPresentationComponents(ef::ComponentRegistry& registry);
