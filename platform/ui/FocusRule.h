#pragma once
// FocusRule: how a button takes the keyboard and gamepad focus (FocusNavigator). A button without one
// takes the focus like any other.

#include "platform/core/Component.h"

namespace ef {

class FocusRule : public ComponentOf<FocusRule> {
public:
    static void describe(TypeBuilder<FocusRule>& type);

    // False for a button that has keys of its own (a pause button works with Escape): the focus skips it.
    bool takesFocus = true;
    // The focus starts here when it comes to the button's screen (a panel's main action).
    bool focusedFirst = false;
};

}  // namespace ef
