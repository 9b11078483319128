// The strike cycle of Player: one strike window per WeaponSize call, the fever strike with a full meter,
// the re-arming after it and the display of the two Tool2 pieces.

#include "platform/animation/Animator.h"
#include "platform/audio/AudioService.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenSystem.h"
#include "player/PerTool.h"
#include "player/Player.h"
#include "player/ScalpeUpObject.h"
#include "services/HapticFeedback.h"
#include "services/SoundCues.h"
#include "state/MatchState.h"

namespace {

// The main camera's field of view at rest and at the peak of the fever pulse, degrees.
constexpr float kRestFieldOfView = 60.0f;
constexpr float kFeverFieldOfView = 75.0f;
// Each half of the pulse (out, then back), seconds.
constexpr float kPulseHalfSeconds = 0.25f;
// How long a strike window stays open before the post-strike routine closes it, seconds.
constexpr float kStrikeWindowSeconds = 0.5f;
// Re-arming after a fever strike's window has closed, seconds.
constexpr float kRearmSeconds = 0.25f;

void setMainFieldOfView(ef::World& world, float degrees) {
    if (ef::Camera* camera = ef::Camera::main(world)) camera->fieldOfView = degrees;
}

// Widens the main camera's view from 60 to 75 degrees and back over half a second; the tweens belong to
// `owner` and end with it.
void pulseFieldOfView(ef::Entity& owner) {
    ef::World& world = owner.world();
    ef::TweenSystem& tweens = world.module<ef::TweenSystem>();
    auto update = [&world](float degrees) { setMainFieldOfView(world, degrees); };
    tweens.value(owner, kRestFieldOfView, kFeverFieldOfView, kPulseHalfSeconds, update)
        .setEase(ef::Ease::Linear)
        .onComplete([&world, &tweens, self = ef::Ref<ef::Entity>(owner), update] {
            ef::Entity* entity = self.get();
            if (!entity) return;
            tweens.value(*entity, kFeverFieldOfView, kRestFieldOfView, kPulseHalfSeconds, update)
                .setEase(ef::Ease::Linear)
                .onComplete([&world] { setMainFieldOfView(world, kRestFieldOfView); });
        });
}

void showTool2Front(Player& player) {
    if (ef::Entity* front = player.FrontTool.get()) front->setActive(true);
    if (ef::Entity* back = player.BackTool.get()) back->setActive(false);
}

}  // namespace

void Player::WeaponSize() {
    if (isCount) return;  // a fever strike is not yet re-armed
    MatchState& state = MatchState::of(world());
    MatchRecord* match = state.record();
    // Out of play (the result or failed window, the pause) a strike has nothing to hit: no window opens,
    // nothing sounds or vibrates over the result.
    if (!match || match->gameState != GameState::start) return;
    const int n = match->toolIndex();
    const ToolType tool = match->SelectedType;
    if (ScalpeUpObject* detector = perTool(_ScaleUpWeapon, n)) detector->isfire = true;
    ef::Animator* animator = perTool(playerAnimator, n);

    if (match->feverMeterFull()) {
        forceBool = true;
        pulseFieldOfView(entity());
        if (animator) animator->setFloat("ScaleWeapon", 1.0f);
        match->emptyFeverMeter();
        if (tool == ToolType::Tool3) startRoutine(Shoot());
        if (tool == ToolType::Tool2) showTool2Front(*this);
        state.strike(kStrikeWindowSeconds, tool == ToolType::Tool2);  // the post-strike routine
        isCount = true;
        HapticFeedback::of(world()).Vibrate(UIFeedbackType::ImpactHeavy);
        world().module<ef::AudioService>().play(cues::kFeverStrike);
        return;
    }

    if (tool == ToolType::Tool2) {
        showTool2Front(*this);
    } else if (tool == ToolType::Tool3) {
        startRoutine(Shoot());
    }
    state.strike(kStrikeWindowSeconds, tool == ToolType::Tool2);
    if (animator) animator->setFloat("ScaleWeapon", 0.0f);
    HapticFeedback::of(world()).Vibrate(UIFeedbackType::ImpactMedium);
    world().module<ef::AudioService>().play(cues::kStrike);
}

void Player::StCo() {
    startRoutine(CO());
}

ef::Routine Player::CO() {
    co_await ef::WaitSeconds{kRearmSeconds};
    isCount = false;
}

void Player::ActiveTool() {
    const MatchRecord* match = MatchState::recordIn(world());
    if (!match || match->SelectedType != ToolType::Tool2) return;
    if (ef::Entity* front = FrontTool.get()) front->setActive(true);
    if (ef::Entity* back = BackTool.get()) back->setActive(true);
}
