/*
 * Passes each frame end straight on and keeps no state of its own.
 */
#include "platform/sdk/SocialSdkModule.h"

#include "platform/sdk/SocialSdk.h"

namespace ef {

void SocialSdkModule::onFrameEnd() { SocialSdk::shared().onFrameEnd(); }

}  // namespace ef
