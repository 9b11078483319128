/*
 * Counts and logs the call before recording it, and asks the recorder for the analytics SDK anew
 * each time.
 */
#include "platform/sdk/DesktopSessionAnalyticsSdk.h"

#include "platform/core/Log.h"

namespace ef {

void DesktopSessionAnalyticsSdk::initialise() {
    ++initialiseCount_;
    log::info("session analytics SDK: initialise");
    recorder_().logEvent(kInitialiseEvent, {});
}

}  // namespace ef
