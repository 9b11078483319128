#pragma once
// EnableBindings: calls its bindings each time its entity is enabled, so that scene data can run an
// operation that no code calls (a recolouring, a layout) as its object comes into play.

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/OperationBinding.h"

namespace ef {

class EnableBindings : public ComponentOf<EnableBindings> {
public:
    static void describe(TypeBuilder<EnableBindings>& type);

    std::vector<OperationBinding> onEnabled;  // called in order whenever the component is enabled

    void onEnable() override;
};

}  // namespace ef
