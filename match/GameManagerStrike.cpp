// The fever meter's display and the post-strike routine of GameManager.

#include "match/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioService.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "player/PerTool.h"
#include "player/Player.h"
#include "player/ScalpeUpObject.h"
#include "player/TextureAnimation.h"
#include "player/ToolProperties.h"
#include "services/SoundCues.h"

namespace {

// How far the tool's glow goes per unit of meter fill, by tool type.
float glowFactor(GameManager::ToolType tool) {
    // A half-full meter gives Tool2 a glow of 0.5 × 1.45 = 0.725, and Tool3 1.1.
    switch (tool) {
        case GameManager::ToolType::Tool3:
            return 2.2f;
        case GameManager::ToolType::Tool2:
            return 1.45f;
        default:
            return 1.8f;
    }
}

}  // namespace

void GameManager::FilltheMeter() {
    const Player* player = playerScript.get();
    ef::Image* meter = FevarBar.get();
    // Frozen during a fever strike and its re-arming; the knock-outs still count.
    if (!player || player->isCount || !meter) return;
    // Taken before the fill changes, so the ready sound plays on the step to full and not again
    // for knock-outs on a full meter.
    const bool wasFull = meter->fillAmount() >= 1.0f;
    // Recomputed from the total, not added to, so knock-outs counted while frozen show at the next
    // redraw. With val 0.25, three knock-outs give 0.75.
    meter->setFillAmount(val * static_cast<float>(NumberOfEnemey));

    // Read back because the image clamps it: five knock-outs at 0.25 ask for 1.25 but yield 1,
    // which bounds the glow.
    const float fill = meter->fillAmount();
    if (fill >= 1.0f && !wasFull) world().module<ef::AudioService>().play(cues::kFeverReady);
    ToolProperties* tool = perTool(_toolProperties, toolIndex());
    if (!tool) return;
    if (TextureAnimation* glow = tool->_texAnimation.get())
        glow->UpdateTexture(fill * glowFactor(SelectedType));
    const bool full = fill >= 1.0f;
    if (full) {
        tool->ChangeMat();
    } else {
        tool->ChangeMatReverse();
    }
    if (ef::Animator* animator = FeverBarAnimator.get()) animator->setEnabled(full);
}

void GameManager::AfterForceState(float Len, bool b) {
    startRoutine(Le(Len, b));
}

ef::Routine GameManager::Le(float v, bool /*isTooactive*/) {
    co_await ef::WaitSeconds{v};
    // Looked up after the wait, since the player may be destroyed while the routine sleeps.
    Player* player = playerScript.get();
    if (!player) co_return;
    if (SelectedType == ToolType::Tool2) player->ActiveTool();
    const int n = toolIndex();
    if (ScalpeUpObject* detector = perTool(player->_ScaleUpWeapon, n)) detector->isfire = false;
    // An ordinary strike ends here, with its window closed; the rest resets the fever look.
    if (!player->forceBool) co_return;

    player->forceBool = false;
    if (ToolProperties* tool = perTool(_toolProperties, n)) {
        if (TextureAnimation* glow = tool->_texAnimation.get()) glow->MakeitOne();
        if (ef::Entity* effect = tool->FevarBarsfx.get()) effect->setActive(false);
        tool->ChangeMatReverse();
    }
    // Reached even when the tool has no properties entry, so the player's part does not depend on
    // the visuals.
    player->StCo();
}
