/*
 * Keeps one process-wide pointer that install() sets and shared() follows; while it is null,
 * shared() answers with the desktop instance.
 */
#include "platform/sdk/AnalyticsSdk.h"

#include "platform/sdk/DesktopAnalyticsSdk.h"

namespace ef {

namespace {

AnalyticsSdk*& installed() {
    static AnalyticsSdk* sdk = nullptr;
    return sdk;
}

}  // namespace

AnalyticsSdk& AnalyticsSdk::shared() { return installed() ? *installed() : DesktopAnalyticsSdk::processInstance(); }

void AnalyticsSdk::install(AnalyticsSdk* sdk) { installed() = sdk; }

}  // namespace ef
