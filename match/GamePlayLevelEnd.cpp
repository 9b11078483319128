// The level flow's end: the completion percentage, the failed and completed sequences, the unlock rewards
// and the buttons that leave the level.

#include <string>

#include "match/GameManager.h"
#include "match/GamePlay.h"
#include "match/LevelScore.h"
#include "platform/audio/AudioService.h"
#include "platform/core/SaturatingMath.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Text.h"
#include "player/CameraScript.h"
#include "player/Player.h"
#include "services/GameEvents.h"
#include "services/SoundCues.h"
#include "state/PrefKeys.h"
#include "state/Progress.h"
#include "state/Rewards.h"
#include "state/SceneNames.h"

namespace {

constexpr float kCelebrationSeconds = 2.0f;  // from the finish to the unlock panel or result window
constexpr int kRatePromptEvery = 10;         // level advances between rate prompts

// Entry `index` of a scene-bound array, or null when there is none.
template <class T>
T* entryAt(const std::vector<ef::Ref<T>>& entries, int index) {
    // A negative index or one past the end gives null, so an environment without an entry merely
    // skips that step.
    if (index < 0 || index >= static_cast<int>(entries.size())) return nullptr;
    return entries[static_cast<std::size_t>(index)].get();
}

// A missing source leaves `to` where it stands.
void copyPose(ef::Entity* from, ef::Entity& to) {
    if (from)
        to.transform().setPositionAndRotation(from->transform().position(), from->transform().rotation());
}

// The enemies still standing were counted as knocked out in advance: they are not.
void clearRemainingWave(GamePlay& play) {
    // With 10 spawned, 10 counted and 3 still standing, ZoneDeadPlayer drops to 7 and the level
    // scores 70 percent. The enemies are destroyed directly, not through knockOutEnemy, so no
    // debris, sound or zone clearing follows.
    for (const auto& entry : play.listEnemy) {
        ef::Entity* enemy = entry.get();
        // An enemy already on its way out keeps its count.
        if (!enemy || enemy->isDestroying()) continue;
        play.ZoneDeadPlayer -= 1;
        play.world().destroy(*enemy);
    }
    play.listEnemy.clear();
}

void showPercentage(const GamePlay& play, float per) {
    if (ef::Text* label = play.Txt_Perentage.get()) label->text = std::to_string(static_cast<int>(per)) + "%";
}

// Hides the level behind an unlock display and shows its panel alone; a tool reward (nextTool ≥ 0) is
// stored at once, before any button is pressed.
void showUnlock(GamePlay& play, ef::Entity* display, Panel panel, int nextTool) {
    if (ef::Camera* camera = ef::Camera::main(play.world())) camera->setEnabled(false);
    if (ef::Entity* scenery = entryAt(play.Environments, play.EnvironmentNumber)) scenery->setActive(false);
    if (ef::Entity* body = play.player.get()) body->setActive(false);
    // A skin unlock passes -1 here, because ClaimButton stores the skin later.
    if (nextTool >= 0) play.world().module<ef::PrefStore>().setInt(prefkeys::ToolNumber, nextTool);
    if (display) display->setActive(true);
    play.world().module<ef::AudioService>().play(cues::kUnlock);
    for (int j = 0; j < static_cast<int>(play.Panels.size()); ++j) {
        if (ef::Entity* shown = play.Panels[static_cast<std::size_t>(j)].get())
            shown->setActive(j == panelIndex(panel));
    }
}

}  // namespace

// Clears the wave before computing the percentage, since the count is only right once the standing
// enemies are taken off. This path ends at the failed panel and never reaches RatingWindow, so the
// level's coins are not banked.
void GamePlay::LevelFailed() {
    clearRemainingWave(*this);
    per = completionPercentage(ZoneDeadPlayer, ZoneTotalPlayer);
    showPercentage(*this, per);
    GameEvents::LoseEvent(world(), LevelNumber, static_cast<int>(per));
    world().module<ef::AudioService>().play(cues::kLose);
    if (GameManager* manager = GameManager::Instance(world()))
        manager->gameState = GameManager::GameState::end;
    setPanel(Panel::InPlay, false);
    setPanel(Panel::Failed, true);
}

// Scores the level, freezes the scene in its closing pose and starts Lvlcomp, which picks the
// window to show after the celebration. The wave must be cleared before the percentage is taken.
void GamePlay::LevelCompleted() {
    clearRemainingWave(*this);
    if (GameManager* manager = GameManager::Instance(world()))
        manager->gameState = GameManager::GameState::end;
    per = completionPercentage(ZoneDeadPlayer, ZoneTotalPlayer);
    showPercentage(*this, per);
    // 70 percent gives 2.1 stars, which RatingWindow shows as two full stars and a tenth of the
    // third.
    rating = per * 3.0f / 100.0f;
    GameEvents::WinEvent(world(), LevelNumber, static_cast<int>(per));
    world().module<ef::AudioService>().play(cues::kWin);

    if (ef::Entity* effect = entryAt(ConfeetinEffect, EnvironmentNumber)) effect->setActive(true);
    if (ef::Camera* camera = _cam.get()) {
        // The follow camera is switched off before the closing pose is set, so that it does not
        // pull the camera away again.
        if (auto* follow = camera->entity().getComponent<CameraScript>()) follow->setEnabled(false);
        copyPose(entryAt(PlayerLastCampositon, EnvironmentNumber), camera->entity());
    }
    if (ef::Entity* body = player.get()) {
        ef::Rigidbody* rigid = body->getComponent<ef::Rigidbody>();
        // The body may carry no rigidbody of its own; the one the player's controller holds is
        // used then.
        if (!rigid && playerScript) rigid = playerScript->rigid_p1.get();
        if (rigid) rigid->setConstraints(ef::RigidbodyConstraints::FreezeAll);
        copyPose(entryAt(PlayerLastPosition, EnvironmentNumber), *body);
    }
    startRoutine(Lvlcomp(rating, per));
}

ef::Routine GamePlay::Lvlcomp(float /*rating*/, float /*per*/) {
    co_await ef::WaitSeconds{kCelebrationSeconds};
    ef::PrefStore& store = world().module<ef::PrefStore>();
    const int environment = EnvironmentNumber;

    if (rewards::unlocksSkin(environment) && store.getInt(prefkeys::NXTLVL, 0) == 0) {
        if (store.getInt(prefkeys::Claimit, 0) == 0) {
            MaterialNumber = ef::saturatingAdd(MaterialNumber, 1);
            store.setInt(prefkeys::Claimit, 1);
        }
        const int skins = playerScript ? static_cast<int>(playerScript->_mats.size()) : 0;
        if (MaterialNumber < skins) {
            showUnlock(*this, UnlockedPlayer.get(), Panel::SkinUnlock, -1);
            co_return;
        }
    } else if (rewards::givesTool(environment)) {
        // Once the last tool is unlocked a tool reward has nothing to show: the level ends as any other
        // (as a skin reward does once every skin is unlocked).
        const int nextTool = ef::saturatingAdd(progress::toolNumber(store), 1);
        if (progress::namesToolType(nextTool)) {
            showUnlock(*this, UnlockedTool.get(), Panel::ToolUnlock, nextTool);
            co_return;
        }
    }
    RatingWindow();
}

// Stores the skin that Lvlcomp counted, blocks a second offer through NXTLVL and clears Claimit so
// that a later unlock can count again. The result window then banks the coins.
void GamePlay::ClaimButton() {
    ef::PrefStore& store = world().module<ef::PrefStore>();
    store.setInt(prefkeys::NXTLVL, 1);
    store.setInt(prefkeys::MaterialNumber, MaterialNumber);
    store.setInt(prefkeys::Claimit, 0);
    RatingWindow();
}

// Nothing is stored here, since showUnlock saved the tool when its panel opened.
void GamePlay::ClaimTool() {
    RatingWindow();
}

// Saves the next level and environment, then reloads the scene or leaves that to the rate prompt.
// The saves come before the reload because the new scene starts from the stored numbers.
void GamePlay::NextLevel() {
    ef::PrefStore& store = world().module<ef::PrefStore>();
    bool prompt = false;
    const int rated = store.getInt(prefkeys::Rated, prefkeys::kDefaultRated);
    // Zero means a rate prompt button was pressed: RatingApp1 stores it, and from then on the
    // counter stands still and no prompt appears. Otherwise a stored 9 becomes 10 and prompts,
    // while 10 becomes 11 and does not.
    if (rated != 0) {
        store.setInt(prefkeys::Rated, ef::saturatingAdd(rated, 1));
        prompt = store.getInt(prefkeys::Rated, prefkeys::kDefaultRated) % kRatePromptEvery == 0;
    }
    if (prompt) {
        setPanel(Panel::Failed, false);
        setPanel(Panel::SkinUnlock, false);
        setPanel(Panel::Result, false);
        setPanel(Panel::RatePrompt, true);
    }
    // Opens the way for the next level's skin offer.
    store.setInt(prefkeys::NXTLVL, 0);
    store.setInt(prefkeys::LevelNumber, ef::saturatingAdd(LevelNumber, 1));
    store.setInt(prefkeys::EnvironmentNumber, ef::saturatingAdd(EnvironmentNumber, 1));
    // The rate prompt's buttons reload the scene, which then starts the level saved here.
    if (!prompt) world().reloadActiveScene();
}

// The saved level number is left as it is, so the same level starts again.
void GamePlay::RestartLevel() {
    world().reloadActiveScene();
}

void GamePlay::MainMenu() {
    world().loadSceneInBackground(scenes::kMenu);
}
