/*
 * Registers the component's type name alone; it has no fields to bind.
 */
#include "enemies/TempScipt.h"

void TempScipt::describe(ef::TypeBuilder<TempScipt>& t) {
    t.name("TempScipt");
}
