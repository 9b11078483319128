#pragma once
// Silhouette: keeps the renderers of its entity and its children in sight when something else hides them
// (scenery, other characters): where they lie behind what is drawn, they show through it as a flat
// silhouette in `colour`, brighter towards their outline, blended over what hides them by `colour`'s alpha.
// Where they are in view they are drawn as usual; parts of them hidden only by themselves show nothing,
// and nothing shows below the entity's own height: a character's origin is at its feet, and the ground it
// stands in (a little deep, at times) must not show its legs.

#include <vector>

#include "platform/core/Component.h"

namespace ef {

class Renderer;

class Silhouette : public ComponentOf<Silhouette> {
public:
    static void describe(TypeBuilder<Silhouette>& type);

    Vec4 colour{0.75f, 0.9f, 1.0f, 0.55f};  // components 0..1; alpha: how strongly it shows through

    // The live renderers it keeps in sight (for the backend).
    void collectRenderers(std::vector<Renderer*>& out) const;
    // World height (metres) below which the silhouette shows nothing: its entity's.
    float lowestShown() const;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace ef
