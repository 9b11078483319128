/*
 * Passes the bindings to callBindings from the enable hook, so each new enabling runs them again.
 */
#include "platform/ui/EnableBindings.h"

namespace ef {

void EnableBindings::describe(TypeBuilder<EnableBindings>& type) {
    type.name("EnableBindings");
    type.field("onEnabled", &EnableBindings::onEnabled);
}

void EnableBindings::onEnable() {
    callBindings(onEnabled, entity(), "enabled");
}

}  // namespace ef
