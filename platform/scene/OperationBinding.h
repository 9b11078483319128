#pragma once
// A call of a named operation that scene data binds to an event: a button press, a joystick press or
// release, an animation event. The target is a component (held by handle); the argument is optional.

#include <string>
#include <variant>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ef {

// The argument a binding stores: nothing, an int, a float, a bool, a string or an entity or component.
using BindingArgument = std::variant<std::monostate, int, float, bool, std::string, Ref<Object>>;

struct OperationBinding {
    Ref<Component> target;      // the component whose operation is called
    std::string operation;      // its name, as the component type describes it
    BindingArgument argument;   // passed to the operation (none when monostate)

    // Calls the operation; false when the target is gone, has no such operation or refuses the argument.
    bool call() const {
        Component* component = target.get();
        if (!component) return false;
        return component->callOperation(operation, toOperationArgument(argument));
    }

    // The argument as operations take it (a vanished object reads as null).
    static OperationArgument toOperationArgument(const BindingArgument& argument) {
        switch (argument.index()) {
            case 1: return std::get<int>(argument);
            case 2: return std::get<float>(argument);
            case 3: return std::get<bool>(argument);
            case 4: return std::get<std::string>(argument);
            case 5: return std::get<Ref<Object>>(argument).get();
            default: return std::monostate{};
        }
    }
};

}  // namespace ef
