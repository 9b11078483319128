/*
 * Describes the light's fields for scene data and keeps the light listed in the RenderScene while
 * it is enabled.
 */
#include "platform/render/SceneLight.h"

#include "platform/core/World.h"
#include "platform/render/RenderScene.h"

namespace ef {

void SceneLight::describe(TypeBuilder<SceneLight>& type) {
    type.name("SceneLight");
    type.field("colour", &SceneLight::colour);
    type.field("skyAmbient", &SceneLight::skyAmbient);
    type.field("groundAmbient", &SceneLight::groundAmbient);
    type.field("direction", &SceneLight::direction);
}

// Reverses and normalises: a travel of (0, -2, 0) has length 2 and gives (0, 1, 0). The length
// test avoids dividing by zero.
Vec3 SceneLight::towards(Vec3 travel) {
    const float length = glm::length(travel);
    return length > 0.0f ? -travel / length : kWorldUp;
}

void SceneLight::onEnable() {
    world().module<RenderScene>().add(*this);
}

void SceneLight::onDisable() {
    if (RenderScene* scene = world().findModule<RenderScene>()) scene->remove(*this);
}

}  // namespace ef
