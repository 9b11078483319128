#pragma once
// A striking trap: while its clip plays, every enemy inside the kind's striking box is hit in every
// physics step.

#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace ef {
class ClipPlayer;
}  // namespace ef

class Traps : public ef::ComponentOf<Traps> {
public:
    // The kind of trap; it decides the striking box.
    enum class trapType : std::int32_t { Gloves = 0, Rock = 1, plate = 2 };

    static void describe(ef::TypeBuilder<Traps>& t);

    trapType tp = trapType::Gloves;  // the kind of trap
    ef::Ref<ef::ClipPlayer> _anim;   // the trap's animation; it strikes only while this plays

    // Every physics step: hits the enemies in the striking box while the clip plays.
    void onFixedUpdate(float stepSeconds) override;

    // Half-extents (metres, along the trap's local axes) of the striking box of `kind`; none for a kind
    // that does not strike.
    static std::optional<ef::Vec3> strikeHalfExtents(trapType kind);
};
