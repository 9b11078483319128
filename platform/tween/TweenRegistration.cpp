/*
 * Registers the easing curves with the component registry, taking each name from easeName so that
 * the registry and easeFromName accept the same spellings.
 */
#include "platform/tween/TweenRegistration.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/tween/Ease.h"

namespace ef {

void registerTweenTypes(ComponentRegistry& registry) {
    std::vector<std::pair<std::string, int>> names;
    // The enumerators are listed by hand, so a new curve must be added here too.
    for (const Ease ease : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad}) {
        names.emplace_back(std::string(easeName(ease)), static_cast<int>(ease));
    }
    registry.addEnum<Ease>(std::move(names));
}

}  // namespace ef
