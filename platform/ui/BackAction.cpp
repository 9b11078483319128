/*
 * Lists the panel with the world's FocusNavigator while it is enabled, and runs its bindings on
 * goBack().
 */
#include "platform/ui/BackAction.h"

#include "platform/core/World.h"
#include "platform/ui/FocusNavigator.h"

namespace ef {

void BackAction::describe(TypeBuilder<BackAction>& type) {
    type.name("BackAction");
    type.field("onBack", &BackAction::onBack);
}

void BackAction::goBack() {
    callBindings(onBack, entity(), "back");
}

void BackAction::onEnable() {
    world().module<FocusNavigator>().addBackAction(*this);
}

void BackAction::onDisable() {
    // A null navigator means there is no list to leave.
    if (FocusNavigator* navigator = world().findModule<FocusNavigator>()) navigator->removeBackAction(*this);
}

}  // namespace ef
