/*
 * Describes the type by name alone, with no fields or operations.
 */
#include "enemies/ENECOLLS.h"

void ENECOLLS::describe(ef::TypeBuilder<ENECOLLS>& t) {
    t.name("ENECOLLS");
}
