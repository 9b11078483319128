// edgefall.js: the game in a web page (app/web/page/index.html loads it). The page passes the few page
// parameters it allows as flags (page/edgefall-page.js); the frames are the browser's animation frames.

#include <memory>

#include "app/RunnerMain.h"
#include "app/web/BrowserRun.h"
#include "platform/backends/web/FetchTransfer.h"
#include "platform/sdk/DesktopAnalyticsSdk.h"
#include "platform/sdk/OutsideSdks.h"

namespace {

// The analytics queue is uploaded through the page's fetch.
void installPageServices(ef::World& world) {
    if (auto* analytics = dynamic_cast<ef::DesktopAnalyticsSdk*>(&ef::OutsideSdks::of(world).analytics()))
        analytics->useTransfer(std::make_unique<ef::FetchTransfer>());
}

}  // namespace

int main(int argc, char** argv) {
    edgefall::Frontend page;
    page.installServices = installPageServices;
    page.hasDisplay = [] { return true; };  // someone watches the page: frames follow the wall clock
    page.handOver = edgefall::runInBrowser;
    return edgefall::runnerMain(argc, argv, page);
}
