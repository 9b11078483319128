// The strike cycle of Player: one strike window per WeaponSize call, the fever strike with a full meter,
// the re-arming after it and the display of the two Tool2 pieces.

#include "match/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioService.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"
#include "player/PerTool.h"
#include "player/Player.h"
#include "player/ScalpeUpObject.h"
#include "services/HapticFeedback.h"
#include "services/SoundCues.h"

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
    GameManager* manager = GameManager::Instance.get();
    if (!manager) return;
    const int n = manager->toolIndex();
    const GameManager::ToolType tool = manager->SelectedType;
    if (ScalpeUpObject* detector = perTool(_ScaleUpWeapon, n)) detector->isfire = true;
    ef::Animator* animator = perTool(playerAnimator, n);
    ef::Image* meter = manager->FevarBar.get();

    if (meter && meter->fillAmount() >= 1.0f) {
        forceBool = true;
        pulseFieldOfView(entity());
        if (animator) animator->setFloat("ScaleWeapon", 1.0f);
        manager->NumberOfEnemey = 0;
        meter->setFillAmount(0.0f);
        if (tool == GameManager::ToolType::Tool3) startRoutine(Shoot());
        if (tool == GameManager::ToolType::Tool2) showTool2Front(*this);
        manager->AfterForceState(kStrikeWindowSeconds, tool == GameManager::ToolType::Tool2);
        isCount = true;
        HapticFeedback::Vibrate(UIFeedbackType::ImpactHeavy);
        world().module<ef::AudioService>().play(cues::kFeverStrike);
        return;
    }

    if (tool == GameManager::ToolType::Tool2) {
        showTool2Front(*this);
    } else if (tool == GameManager::ToolType::Tool3) {
        startRoutine(Shoot());
    }
    manager->AfterForceState(kStrikeWindowSeconds, tool == GameManager::ToolType::Tool2);
    if (animator) animator->setFloat("ScaleWeapon", 0.0f);
    HapticFeedback::Vibrate(UIFeedbackType::ImpactMedium);
    world().module<ef::AudioService>().play(cues::kStrike);
}

void Player::StCo() { startRoutine(CO()); }

ef::Routine Player::CO() {
    co_await ef::WaitSeconds{kRearmSeconds};
    isCount = false;
}

void Player::ActiveTool() {
    const GameManager* manager = GameManager::Instance.get();
    if (!manager || manager->SelectedType != GameManager::ToolType::Tool2) return;
    if (ef::Entity* front = FrontTool.get()) front->setActive(true);
    if (ef::Entity* back = BackTool.get()) back->setActive(true);
}
