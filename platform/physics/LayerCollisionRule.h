#pragma once
// LayerCollisionRule: a row of the layer collision matrix as scene data. While enabled, bodies and colliders
// on the layers of `layers` do not meet those on the layers of `with` (PhysicsWorld::setLayersCollide);
// disabling it lets them meet again. A level switches off, say, debris against debris this way.

#include "platform/core/Component.h"
#include "platform/core/Layers.h"

namespace ef {

class LayerCollisionRule : public ComponentOf<LayerCollisionRule> {
public:
    static void describe(TypeBuilder<LayerCollisionRule>& type);

    LayerMask layers = 0;  // scene field "layers"
    LayerMask with = 0;    // scene field "with"

    // ---- hooks ----
    void onEnable() override { apply(false); }
    void onDisable() override { apply(true); }

private:
    void apply(bool collide);
};

}  // namespace ef
