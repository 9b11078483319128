// The edgefall executable: the game in a window, or headless (see --help).

#include "app/RunnerMain.h"
#include "app/desktop/DesktopRun.h"
#include "app/desktop/DesktopWindow.h"

// Fills a Frontend with the desktop's functions and leaves it to runnerMain to call them; what
// runnerMain returns is the process's exit code. The runWindow lambda repacks runDesktop's exit
// code and summary as the WindowResult its caller takes.
int main(int argc, char** argv) {
    edgefall::Frontend desktop;
    desktop.prepareProcess = edgefall::prepareProcess;
    desktop.hasDisplay = edgefall::hasDisplay;
    desktop.runWindow = [](ef::World& world, edgefall::Session& session, const edgefall::RunOptions& options,
                           const std::filesystem::path& dataFolder) {
        const edgefall::DesktopResult result = edgefall::runDesktop(world, session, options, dataFolder);
        return edgefall::WindowResult{result.exitCode, result.summary};
    };
    desktop.screenshots = edgefall::offscreenScreenshotWriter;
    return edgefall::runnerMain(argc, argv, desktop);
}
