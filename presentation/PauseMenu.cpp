/*
 * The flag holding_ ties the steps together: Pause sets it and claims the world's pause, while
 * Resume and onDestroy clear it and give that pause back, so the claim and the release stay
 * paired. Restart and ToMenu go through Resume first, so neither the replayed level nor the menu
 * begins with the pause held. The overlay, the settings panel and the stick may each be unset, and
 * are then skipped.
 */
#include "presentation/PauseMenu.h"

#include "match/GameManager.h"
#include "match/GamePlay.h"
#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/Joystick.h"
#include "presentation/SettingsPanel.h"
#include "state/SceneNames.h"

namespace {

bool levelInPlay(const ef::World& world) {
    const GameManager* manager = GameManager::Instance(world);
    return manager && manager->gameState == GameManager::GameState::start;
}

}  // namespace

void PauseMenu::describe(ef::TypeBuilder<PauseMenu>& t) {
    t.name("PauseMenu");
    t.field("overlay", &PauseMenu::overlay);
    t.field("settingsPanel", &PauseMenu::settingsPanel);
    t.field("joystick", &PauseMenu::joystick);
    t.operation("Pause", &PauseMenu::Pause);
    t.operation("Resume", &PauseMenu::Resume);
    t.operation("Restart", &PauseMenu::Restart);
    t.operation("OpenSettings", &PauseMenu::OpenSettings);
    t.operation("ToMenu", &PauseMenu::ToMenu);
}

// Does nothing when the pause is already held, when there is no GameManager, or when its state is
// not start.
void PauseMenu::Pause() {
    if (holding_ || !levelInPlay(world())) return;
    holding_ = true;
    if (ef::Joystick* stick = joystick.get()) stick->setEnabled(false);
    if (ef::Entity* panel = overlay.get()) panel->setActive(true);
    world().setPausedByGame(true);
}

// The panels are hidden even when no pause is held; the stick and the world's pause are touched
// only if Pause took them, so a stray call leaves both as they are.
void PauseMenu::Resume() {
    if (SettingsPanel* settings = settingsPanel.get()) settings->Hide();
    if (ef::Entity* panel = overlay.get()) panel->setActive(false);
    if (!holding_) return;
    holding_ = false;
    if (ef::Joystick* stick = joystick.get()) stick->setEnabled(true);
    world().setPausedByGame(false);
}

void PauseMenu::Restart() {
    Resume();
    if (GamePlay* play = GamePlay::Instance(world())) play->RestartLevel();
}

void PauseMenu::OpenSettings() {
    if (SettingsPanel* settings = settingsPanel.get()) settings->Show();
}

void PauseMenu::ToMenu() {
    Resume();
    world().loadScene(scenes::kMenu);  // at the end of this frame: the level does not run on behind the menu
}

void PauseMenu::onApplicationPause(bool paused) {
    if (paused && !holding_) Pause();
}

// Gives back only the world's pause; the overlay and the stick may be going away with the same
// scene.
void PauseMenu::onDestroy() {
    if (!holding_) return;
    holding_ = false;
    world().setPausedByGame(false);
}
