/*
 * Shows and hides its own entity as a yes-or-no panel, and asks the world to quit when the player
 * confirms.
 */
#include "presentation/QuitPrompt.h"

#include "platform/core/Entity.h"
#include "platform/core/World.h"

void QuitPrompt::describe(ef::TypeBuilder<QuitPrompt>& t) {
    t.name("QuitPrompt");
    t.operation("Show", &QuitPrompt::Show);
    t.operation("Stay", &QuitPrompt::Stay);
    t.operation("Quit", &QuitPrompt::Quit);
}

void QuitPrompt::Show() {
    entity().setActive(true);
}

void QuitPrompt::Stay() {
    entity().setActive(false);
}

void QuitPrompt::Quit() {
    world().quit();
}
