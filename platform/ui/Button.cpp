#include "platform/ui/Button.h"

#include "platform/core/World.h"
#include "platform/ui/UiInput.h"

namespace ef {

void Button::describe(TypeBuilder<Button>& type) {
    type.name("Button");
    type.field("interactable", &Button::interactable);
    type.field("onPress", &Button::onPress);
}

bool Button::press() {
    if (!interactable || !isActiveAndEnabled()) return false;
    callBindings(onPress, entity(), "press");
    return true;
}

void Button::onEnable() { world().module<UiInput>(); }

}  // namespace ef
