/*
 * Carries out a button press, with its sound, scale pop and bound operations, and works out how
 * disabled elements are drawn. The pop is a tween owned by the button's entity; its handle and the
 * resting scale are kept between presses, so that quick repeats start from the same size.
 */
#include "platform/ui/Button.h"

#include <cmath>

#include "platform/audio/AudioService.h"
#include "platform/core/FloatMath.h"
#include "platform/core/World.h"
#include "platform/tween/TweenSystem.h"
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
    pop();
    callBindings(onPress, entity(), "press");
    return true;
}

void Button::pop() {
    TweenSystem& tweens = world().module<TweenSystem>();
    Transform& t = entity().transform();
    // Read only when no pop is running: in the middle of one the scale is off its rest, and taking
    // it as the rest would make that shift permanent.
    if (!tweens.isRunning(pop_)) restScale_ = t.localScale();
    tweens.cancel(pop_);
    const Ref<Entity> self(&entity());
    const Vec3 rest = restScale_;
    // Up fast and back with a little give: a half sine, its peak early (the square root of the progress).
    pop_ = tweens
               .value(entity(), 0.0f, 1.0f, kPopSeconds,
                      [self, rest](float progress) {
                          // Peaks at a quarter of the progress: the square root of 0.25 is 0.5,
                          // and the sine of half pi is 1.
                          const float swell = math::sin(3.14159265f * std::sqrt(progress));
                          if (Entity* e = self.get())
                              e->transform().setLocalScale(rest * (1.0f + (kPopScale - 1.0f) * swell));
                      })
               .onComplete([self, rest] {
                   if (Entity* e = self.get()) e->transform().setLocalScale(rest);
               })
               .runWhilePaused()  // the buttons of a pause menu pop too
               .handle();
}

void Button::onEnable() {
    world().module<UiInput>();
}

Vec4 disabledColour(Vec4 colour) {
    const float grey = 0.2126f * colour.x + 0.7152f * colour.y + 0.0722f * colour.z;
    // Scales each channel's distance from the grey: a factor of 0 would give plain grey, 1 the
    // colour unchanged.
    const Vec3 kept = Vec3(grey) + (Vec3(colour) - Vec3(grey)) * Button::kDisabledSaturation;
    return {kept, colour.w * Button::kDisabledAlpha};
}

bool drawnDisabled(const Entity& element) {
    for (const Entity* e = &element; e; e = e->parent()) {
        // The nearest button decides, starting with the element itself; one further up is not
        // asked.
        if (const Button* button = e->getComponent<Button>()) return !button->interactable;
    }
    return false;
}

}  // namespace ef
