#include "match/txtComboAnim.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace {

constexpr float kRiseRate = 5.0f;     // progress per second: the rise takes 0.2 s
constexpr float kRiseHeight = 20.0f;  // units: canvas units for an interface text, else metres

}  // namespace

void txtComboAnim::onStart() {
    startRoutine(CombotextAnim());
}

ef::Routine txtComboAnim::CombotextAnim() {
    // An interface element is placed by its layout, so it rises through its anchored position.
    ef::RectTransform* rect = entity().getComponent<ef::RectTransform>();
    const float startY = rect ? rect->anchoredPosition.y : transform().position().y;
    float i = 0.0f;
    while (i < 1.0f) {
        i += kRiseRate * world().clock().frameSeconds();
        const float y = startY + kRiseHeight * std::clamp(i, 0.0f, 1.0f);
        if (rect) {
            rect->anchoredPosition.y = y;
        } else {
            ef::Vec3 p = transform().position();
            p.y = y;
            transform().setPosition(p);
        }
        co_await ef::WaitFrame{};
    }
    entity().setActive(false);
}
