/*
 * Grows the selected tool when a pickup calls for it: the new scale is derived from the current
 * one, set at once, then animated from the old value by a tween run on the player's entity.
 */
#include "platform/core/World.h"
#include "platform/tween/TweenSystem.h"
#include "player/Player.h"
#include "state/MatchState.h"

namespace {
constexpr float kGrowthPercent = 10.0f;  // of the tool's width, added to its width and height
constexpr float kGrowthSeconds = 1.0f;   // length of the growth animation
}  // namespace

void Player::ScaleTool() {
    const MatchRecord* match = MatchState::recordIn(world());
    if (!match) return;
    const int n = match->toolIndex();
    if (n >= static_cast<int>(MainTools.size()) || !MainTools[static_cast<std::size_t>(n)]) return;
    ef::Ref<ef::Entity> tool = MainTools[static_cast<std::size_t>(n)];
    const ef::Vec3 from = tool->transform().localScale();
    // The step comes from x alone: scale (1, 2, 1) becomes (1.1, 2.1, 1).
    const float d = from.x * kGrowthPercent / 100.0f;
    const ef::Vec3 target(from.x + d, from.y + d, from.z);
    tool->transform().setLocalScale(target);
    world().module<ef::TweenSystem>().vector(entity(), from, target, kGrowthSeconds, [tool](ef::Vec3 scale) {
        if (tool) tool->transform().setLocalScale(scale);
    });
}
