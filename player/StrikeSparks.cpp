#include "player/StrikeSparks.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Renderer.h"
#include "player/ScalpeUpObject.h"

namespace {
constexpr float kChestHeight = 0.9f;   // metres above an enemy's feet where the sparks fly from
constexpr float kTowardsTool = 0.45f;  // metres from the enemy's centre towards the tool: its struck side
constexpr float kRise = 1.0f;          // upward share of the sparks' aim (1: 45 degrees up)
}  // namespace

void StrikeSparks::describe(ef::TypeBuilder<StrikeSparks>& t) {
    t.name("StrikeSparks");
    t.field("sparks", &StrikeSparks::sparks);
    t.field("tool", &StrikeSparks::tool);
    t.field("lift", &StrikeSparks::lift);
}

ef::Vec4 StrikeSparks::sparkColour(ef::Vec4 toolColour) const {
    // The same hue at full brightness, a little towards white: a spark glows where the tool is matt.
    const ef::Vec3 hue(toolColour);
    const float brightest = std::max({hue.x, hue.y, hue.z});
    const ef::Vec3 bright = brightest > 1e-4f ? hue / brightest : ef::Vec3(1.0f);
    return ef::Vec4(glm::mix(bright, ef::Vec3(1.0f), lift), 1.0f);
}

void StrikeSparks::onHit(ef::Entity& enemy) {
    ef::ParticleEmitter* emitter = sparks.get();
    if (!emitter) return;
    const ef::Ref<ef::Entity> ref(enemy);
    if (std::find(struck_.begin(), struck_.end(), ref) != struck_.end()) return;
    struck_.push_back(ref);
    if (ef::Renderer* mesh = tool.get()) {
        if (const auto material = mesh->sharedMaterial()) emitter->palette = {sparkColour(material->colour)};
    }
    const ef::Vec3 from = transform().position();
    ef::Vec3 at = enemy.transform().position() + ef::Vec3(0.0f, kChestHeight, 0.0f);
    ef::Vec3 away = at - ef::Vec3(from.x, at.y, from.z);
    const float distance = glm::length(away);
    away = distance > 1e-4f ? away / distance : transform().forward();
    // Back off the struck side and up, towards the striker: the camera follows from behind the player, and
    // sparks flung on past the enemy would vanish inside it.
    emitter->burstAt(at - away * kTowardsTool, ef::Vec3(0.0f, kRise, 0.0f) - away);
}

void StrikeSparks::onFixedUpdate(float /*stepSeconds*/) {
    if (!detector_) detector_ = entity().getComponent<ScalpeUpObject>();
    // A closed window forgets whom it hit: the next strike sparks on them again.
    const ScalpeUpObject* detector = detector_.get();
    if (!detector || !detector->isfire) struck_.clear();
}
