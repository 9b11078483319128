#pragma once
// OperationBinding: a call that scene data attaches to an interface event (a button press, a joystick
// press or release): a named operation of a component, with an optional argument.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ef {

class Entity;

// What a binding passes: nothing, a number, a flag, a text or an object (held by handle, passed as null
// once the object is gone).
using BindingArgument = std::variant<std::monostate, int, float, bool, std::string, Ref<Object>>;

struct OperationBinding {
    Ref<Component> target;
    std::string operation;
    BindingArgument argument;
};

// Calls each binding in order. A missing target, an unknown operation or an argument that does not fit is
// skipped with a warning naming `owner` and `event`. Returns how many calls were made.
int callBindings(const std::vector<OperationBinding>& bindings, const Entity& owner, std::string_view event);

}  // namespace ef
