#pragma once
// BackAction: what the "back" input (Escape, Android's back key, the gamepad's Start or east button) does
// while this panel is up. Of the live back actions the one enabled last answers: a panel opened over
// another takes back over from it, and gives it back when it closes. Answered by FocusNavigator, also
// while the application is paused.

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/OperationBinding.h"

namespace ef {

class BackAction : public ComponentOf<BackAction> {
public:
    static void describe(TypeBuilder<BackAction>& type);

    std::vector<OperationBinding> onBack;  // called in order when back is pressed

    // Calls the bindings (FocusNavigator does, for the top-most back action).
    void goBack();

    void onEnable() override;
    void onDisable() override;
};

}  // namespace ef
