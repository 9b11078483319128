#include "platform/ui/Button.h"

#include "platform/audio/AudioService.h"
#include "platform/core/World.h"
#include "platform/ui/UiInput.h"

namespace ef {

void Button::describe(TypeBuilder<Button>& type) {
    type.name("Button");
    type.field("interactable", &Button::interactable);
    type.field("onPress", &Button::onPress);
    type.field("pressCue", &Button::pressCue);
}

bool Button::press() {
    if (!interactable || !isActiveAndEnabled()) return false;
    if (!pressCue.empty()) world().module<AudioService>().play(pressCue);
    callBindings(onPress, entity(), "press");
    return true;
}

void Button::onEnable() { world().module<UiInput>(); }

}  // namespace ef
