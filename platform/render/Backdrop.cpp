#include "platform/render/Backdrop.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/render/RenderScene.h"

namespace ef {

void Backdrop::describe(TypeBuilder<Backdrop>& type) {
    type.name("Backdrop");
    type.field("zenithColour", &Backdrop::zenithColour);
    type.field("horizonColour", &Backdrop::horizonColour);
    type.field("accentColours", &Backdrop::accentColours);
}

Vec4 Backdrop::colourAlong(Vec3 direction) const {
    const float length = glm::length(direction);
    const float elevation = length > 0.0f ? std::abs(direction.y) / length : 0.0f;  // sine of the angle
    // The same curve as the backdrop shader: pale near the horizon, deepening all the way round.
    const float t = elevation * elevation;
    return horizonColour + (zenithColour - horizonColour) * t;
}

void Backdrop::onEnable() {
    world().module<RenderScene>().add(*this);
}

void Backdrop::onDisable() {
    if (RenderScene* scene = world().findModule<RenderScene>()) scene->remove(*this);
}

}  // namespace ef
