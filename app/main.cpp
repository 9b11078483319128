// The edgefall executable: headless runs of a scene (the desktop window comes with its own runner).

#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "app/DemoScene.h"
#include "app/HeadlessRun.h"
#include "platform/core/Development.h"
#include "platform/core/World.h"

int main(int argc, char** argv) {
    CLI::App cli{"Edgefall"};
    bool headless = false;
    bool development = false;
    std::string scene = edgefall::kDemoSceneName;
    edgefall::HeadlessRunLimits limits;
    cli.add_flag("--headless", headless, "Run without a window");
    cli.add_flag("--dev", development, "Development environment");
    cli.add_option("--scene", scene, "Scene to load");
    cli.add_option("--seconds", limits.seconds, "Simulated seconds to run")->check(CLI::PositiveNumber);
    cli.add_option("--frames", limits.frames, "Frames to run (instead of seconds)")->check(CLI::PositiveNumber);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "edgefall: %s\n", e.what());
        return 2;
    }
    if (development) ef::setDevelopmentEnvironment(true);

    ef::World world;
    edgefall::registerDemoScene(world);
    if (!world.loadSceneNow(scene)) {
        std::fprintf(stderr, "edgefall: cannot load scene '%s'\n", scene.c_str());
        return 1;
    }
    const edgefall::HeadlessRunSummary summary = edgefall::runHeadless(world, limits);
    std::printf("%s\n", summary.json().c_str());
    return 0;
}
