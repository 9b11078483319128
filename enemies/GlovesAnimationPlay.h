#pragma once
// A pad (a trigger volume) that sinks a little and starts its clip players when the player steps on it,
// and rises again when the player steps off.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ef {
class ClipPlayer;
}  // namespace ef

class GlovesAnimationPlay : public ef::ComponentOf<GlovesAnimationPlay> {
public:
    static void describe(ef::TypeBuilder<GlovesAnimationPlay>& t);

    // How far the pad sinks under the player, metres, and how long it takes, seconds.
    static constexpr float kSinkDepth = 0.06f;
    static constexpr float kSinkSeconds = 0.1f;

    std::vector<ef::Ref<ef::ClipPlayer>> Im;  // the clip players started when the player steps on

    // The player steps on: start the clips, sink.
    void onTriggerBegin(const ef::Contact& contact) override;
    // The player steps off: rise.
    void onTriggerEnd(const ef::Contact& contact) override;

private:
    // Tweens the pad's world position from where it is now by `dy` metres up.
    void moveBy(float dy);
};
