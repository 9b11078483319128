#pragma once
// A level of a data folder (the shipped one, or an edited copy of it) played frame by frame by the autoplay
// bot, as the runner would play it headless: for tests that look at the picture of real play. The text is
// drawn in the fonts of the build's data folder (EDGEFALL_BUILD_DATA_DIR), where the runner finds them.
//
// Such a test draws a moment of the shipped data's level, then the same frame of the same level on a copy
// of the data that lacks what it looks for (drawEditedReplay): what is edited never touches the
// simulation, so the bot plays the copy the same way, and what differs between the pictures is that thing.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Autopilot.h"
#include "app/ComponentTypes.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/World.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneLibrary.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/ImmediateGui.h"
#include "state/PrefKeys.h"
#include "tests/support/Screenshots.h"

namespace eftest {

inline const std::filesystem::path kDataFolder = std::filesystem::path(EDGEFALL_SOURCE_DIR) / "data";
inline const std::filesystem::path kBuildFonts = std::filesystem::path(EDGEFALL_BUILD_DATA_DIR) / "fonts";

class BotLevel {
public:
    // The level of `environment` (its level number the same) on a `width` × `height` screen.
    BotLevel(const std::filesystem::path& dataFolder, int width, int height, int environment = 0)
        : bot_(edgefall::makeAutopilot(edgefall::AutoPlayer::Bot, 1, 1)),
          screen_(static_cast<float>(width), static_cast<float>(height)) {
        edgefall::registerAllComponentTypes(registry_);
        edgefall::registerAllStateHooks(world.module<ef::AnimationSystem>().stateHooks());
        ef::registerSceneFiles(world, std::make_shared<ef::SceneLibrary>(registry_, dataFolder));
        world.module<ef::ImmediateGui>();  // the off-screen markers draw in its pass, as in the runner
        fontsLoaded = world.module<ef::FontLibrary>().load(kBuildFonts).ok();
        ef::PrefStore& progress = world.module<ef::PrefStore>();  // in memory: nothing is saved
        progress.setInt(prefkeys::EnvironmentNumber, environment);
        progress.setInt(prefkeys::LevelNumber, environment);
        world.input().next().screenSize = screen_;
        loaded = fontsLoaded && world.loadSceneNow("1");
    }

    // One frame of 1/60 s with the bot's input.
    void step() {
        ef::InputState& input = world.input().next();
        input.screenSize = screen_;
        if (bot_) bot_->drive(world, input);
        world.step();
        ++frame;
    }
    // Plays on until `last` frames have been played.
    void playTo(int last) {
        while (frame < last) step();
    }
    // Plays on until `reached` holds of the world or `last` frames have been played; whether it holds.
    bool playUntil(const std::function<bool(ef::World&)>& reached, int last) {
        while (!reached(world) && frame < last) step();
        return reached(world);
    }

private:
    ef::ComponentRegistry registry_;  // outlives the world, whose scenes use it

public:
    ef::World world;
    bool fontsLoaded = false;
    bool loaded = false;  // the fonts and the level
    int frame = 0;

private:
    std::unique_ptr<edgefall::Autopilot> bot_;
    ef::Vec2 screen_;
};

// A copy of the shipped data in `into`, with `edit` applied to each of `files` (JSON, relative to data/).
inline void copyDataEditing(const std::filesystem::path& into, const std::vector<std::string>& files,
                            const std::function<void(nlohmann::ordered_json&)>& edit) {
    std::filesystem::copy(kDataFolder, into, std::filesystem::copy_options::recursive);
    for (const std::string& file : files) {
        nlohmann::ordered_json data = nlohmann::ordered_json::parse(std::ifstream(into / file));
        edit(data);
        std::ofstream(into / file, std::ios::trunc) << data.dump();
    }
}

// An edit for copyDataEditing: a prefab whose root entity has no component of type `type`.
inline std::function<void(nlohmann::ordered_json&)> withoutRootComponents(std::string type) {
    return [type = std::move(type)](nlohmann::ordered_json& prefab) {
        nlohmann::ordered_json& components = prefab["entity"]["components"];
        components.erase(
            std::remove_if(components.begin(), components.end(),
                           [&](const nlohmann::ordered_json& c) { return c.value("type", "") == type; }),
            components.end());
    };
}

// Plays the level of `environment`, on the screenshots' screen, on a copy of the shipped data in which
// `edit` changed each of `files`, to frame `frame`; lets `atTheFrame` look at the world there and draws it
// into `shots` as `name`: "" when drawn, else what went wrong. The copy goes into the screenshots' folder.
inline std::string drawEditedReplay(const Screenshots& shots, const std::string& name, int environment,
                                    int frame, const std::vector<std::string>& files,
                                    const std::function<void(nlohmann::ordered_json&)>& edit,
                                    const std::function<void(ef::World&)>& atTheFrame = {}) {
    const std::filesystem::path data = shots.folder() / ("data-" + name);
    copyDataEditing(data, files, edit);
    BotLevel level(data, shots.width(), shots.height(), environment);
    if (!level.loaded) return "the level of the edited data did not load";
    level.playTo(frame);
    if (atTheFrame) atTheFrame(level.world);
    return shots.draw(level.world, name);
}

}  // namespace eftest
