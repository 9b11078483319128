/*
 * Holds one process-wide flag that starts false when NDEBUG is defined and true otherwise.
 */
#include "platform/core/Development.h"

namespace ef {

namespace {
#ifdef NDEBUG
bool development = false;
#else
bool development = true;
#endif
}  // namespace

bool isDevelopmentEnvironment() {
    return development;
}
void setDevelopmentEnvironment(bool value) {
    development = value;
}

}  // namespace ef
