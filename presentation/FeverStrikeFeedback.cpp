/*
 * Polls the player's forceBool and reacts once when it turns from false to true. The camera shake,
 * screen flash, sparks and ring are fired first, independently of each other, so a missing one
 * does not stop the rest. The carried tool's effect comes last because it has to be looked up
 * through the game manager.
 */
#include "presentation/FeverStrikeFeedback.h"

#include "match/GameManager.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/render/CameraShake.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/ScreenFlash.h"
#include "platform/render/ShockRing.h"
#include "player/Player.h"
#include "player/ToolProperties.h"

void FeverStrikeFeedback::describe(ef::TypeBuilder<FeverStrikeFeedback>& t) {
    t.name("FeverStrikeFeedback");
    t.field("player", &FeverStrikeFeedback::player);
    t.field("burst", &FeverStrikeFeedback::burst);
    t.field("ring", &FeverStrikeFeedback::ring);
    t.field("shakeAmplitude", &FeverStrikeFeedback::shakeAmplitude);
    t.field("shakeSeconds", &FeverStrikeFeedback::shakeSeconds);
}

void FeverStrikeFeedback::onUpdate(float /*frameSeconds*/) {
    const Player* watched = player.get();
    const bool fever = watched && watched->forceBool;
    const bool began = fever && !wasFever_;
    // Stored before the early return, so that the fall back to false is recorded too; without
    // that, only the first strike would be noticed.
    wasFever_ = fever;
    if (!began) return;
    if (ef::CameraShake* shake = ef::CameraShake::ofMainCamera(world()))
        shake->shake(shakeAmplitude, shakeSeconds);
    if (ef::ScreenFlash* flash = ef::ScreenFlash::ofMainCamera(world())) flash->Flash();
    if (ef::ParticleEmitter* sparks = burst.get()) sparks->Play();
    if (ef::ShockRing* wave = ring.get()) wave->Play();
    // The carried tool's fever effect is still on show as the strike begins.
    const GameManager* manager = GameManager::Instance(world());
    if (!manager) return;
    // A negative index would turn into a huge one here, so the single size check below rejects
    // both ends of the range.
    const auto index = static_cast<std::size_t>(manager->toolIndex());
    const ToolProperties* tool =
        index < manager->_toolProperties.size() ? manager->_toolProperties[index].get() : nullptr;
    ef::Entity* effect = tool ? tool->FevarBarsfx.get() : nullptr;
    // The effect entity may be absent or carry no emitter; either way this last step is skipped.
    if (ef::ParticleEmitter* emitter = effect ? effect->getComponent<ef::ParticleEmitter>() : nullptr)
        emitter->Play();
}
