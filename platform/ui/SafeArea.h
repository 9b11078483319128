#pragma once
// SafeArea: keeps what stands on a panel inside the screen's safe area, clear of a notch, rounded corners
// and system bars (Input::safeArea). The element's children are laid out against the part of its rectangle
// that lies inside the safe area; the element keeps its own rectangle, so a panel may still cover the whole
// screen (a backdrop that dims all of it) while its buttons and text keep clear.

#include "platform/core/Component.h"
#include "platform/render/Rect.h"

namespace ef {

class SafeArea : public ComponentOf<SafeArea> {
public:
    static void describe(TypeBuilder<SafeArea>& type);

    // `own`, this element's rectangle in its own space, cut down to the safe area; `own` unchanged where the
    // two do not meet. Brings the element's placement up to date first.
    Rect inner(const Rect& own) const;
};

}  // namespace ef
