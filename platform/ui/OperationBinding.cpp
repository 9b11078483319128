/*
 * Turns the calls stored in scene data into operation calls on components. For each binding,
 * callBindings resolves the target handle, looks the operation up by name on the target's type,
 * converts the argument and makes the call. A step that fails logs a warning and goes on to the
 * next binding, so one bad entry does not stop the rest.
 */
#include "platform/ui/OperationBinding.h"

#include "platform/core/Entity.h"
#include "platform/core/Log.h"

namespace ef {

namespace {

OperationArgument toOperationArgument(const BindingArgument& argument) {
    return std::visit(
        [](const auto& value) -> OperationArgument {
            using V = std::decay_t<decltype(value)>;
            // Only the object handle has to be resolved, at the moment of the call; the other
            // alternatives convert as they are.
            if constexpr (std::is_same_v<V, Ref<Object>>) {
                return value.get();
            } else {
                return value;
            }
        },
        argument);
}

}  // namespace

int callBindings(const std::vector<OperationBinding>& bindings, const Entity& owner, std::string_view event) {
    // A call may change the list (or destroy the owner's scene); walk a copy.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the calls may change `bindings`
    const std::vector<OperationBinding> calls = bindings;
    int made = 0;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const OperationBinding& b = calls[i];
        const std::string where =
            std::string(event) + " binding " + std::to_string(i) + " of '" + owner.name() + "'";
        Component* target = b.target.get();
        // An earlier call in this loop may have destroyed this target, so the handle is resolved
        // just before use.
        if (!target) {
            log::warning(where + ": the target component is missing", &owner);
            continue;
        }
        if (!target->type().findOperation(b.operation)) {
            log::warning(where + ": " + target->type().name() + " has no operation '" + b.operation + "'",
                         &owner);
            continue;
        }
        if (!target->callOperation(b.operation, toOperationArgument(b.argument))) {
            log::warning(where + ": the argument does not fit " + target->type().name() + "." + b.operation,
                         &owner);
            continue;
        }
        // Counts accepted calls only: three bindings with one missing target return 2.
        ++made;
    }
    return made;
}

}  // namespace ef
