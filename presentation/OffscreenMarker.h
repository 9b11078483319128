#pragma once
// Marks its object for the off-screen tracker: while the object is out of the camera's view an arrow at
// the screen edge points toward it.

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ef {
class Texture;
}  // namespace ef

class OffscreenMarker : public ef::ComponentOf<OffscreenMarker> {
public:
    static void describe(ef::TypeBuilder<OffscreenMarker>& t);

    std::shared_ptr<ef::Texture> Arrow;      // the arrow image; its top edge is drawn toward the object
    ef::Vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};  // tint of the arrow (red, green, blue, alpha; 0..1)

    // Registers with the tracker on the main camera (created there if missing).
    void onStart() override;
};
