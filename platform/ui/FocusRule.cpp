/*
 * Gives the rule's two flags the names they are described by.
 */
#include "platform/ui/FocusRule.h"

namespace ef {

void FocusRule::describe(TypeBuilder<FocusRule>& type) {
    type.name("FocusRule");
    type.field("takesFocus", &FocusRule::takesFocus);
    type.field("focusedFirst", &FocusRule::focusedFirst);
}

}  // namespace ef
