// edgefall.js: the game in a web page (app/web/page/index.html loads it). The page passes the few page
// parameters it allows as flags (page/edgefall-page.js); the frames are the browser's animation frames.

#include "app/RunnerMain.h"
#include "app/web/BrowserRun.h"

int main(int argc, char** argv) {
    edgefall::Frontend page;
    page.hasDisplay = [] { return true; };  // someone watches the page: frames follow the wall clock
    page.handOver = edgefall::runInBrowser;
    return edgefall::runnerMain(argc, argv, page);
}
