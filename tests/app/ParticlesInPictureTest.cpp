// Every kind of particle of the shipped levels reaches the picture the runner's screenshot writer draws.
// The autoplay bot plays a level (the first, or the first with a full wave) on the shipped data until that
// kind's particles are in view, and the frame is drawn; then it plays the same level again on a copy of the
// data in which that kind's emitters emit nothing (nothing else changes: particles never touch the
// simulation), and the same frame is drawn. The pictures must differ in enough pixels, and the pixels that
// differ must have moved from the background towards the colour of one of the particles in view.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "tests/support/BotLevel.h"
#include "tests/support/Picture.h"
#include "tests/support/Screenshots.h"
#include "tests/support/ShippedScenes.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kLastFrame = 60 * 150;  // the bot wins its levels well within two and a half minutes
constexpr int kChanged = 24;          // a channel differing by more than this marks a changed pixel
// The particle sprites are white shaded down to 86% (the confetti card's far end): a pixel may move
// towards any of these shares of a particle's colour.
constexpr float kSpriteShades[] = {1.0f, 0.93f, 0.86f};

struct Kind {
    const char* name;
    int environment;                 // the level the bot plays to show it
    std::vector<std::string> files;  // data files whose emitters are this kind's, relative to data/
    std::function<bool(const std::string& source)> isOwn;  // a particle group's source path
    int leastInView;                                       // particles on screen before the frame is drawn
    int leastPixels;                                       // pixels the kind must change
};

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> table = {
        {"finish confetti",
         0,
         {"prefabs/confetti.prefab.json"},
         [](const std::string& s) { return contains(s, "/Celebration/"); },
         60,
         400},
        {"strike sparks",
         0,
         {"prefabs/player.prefab.json"},
         [](const std::string& s) { return contains(s, "/Player/Model") && contains(s, "/Tool"); },
         6,
         40},
        // The first levels' small waves are knocked out beyond the edges of the picture.
        {"knock-out dust",
         eftest::kFirstFullWaveLevel,
         {"prefabs/debris.prefab.json", "prefabs/debris_big.prefab.json"},
         [](const std::string& s) { return s == "/debris" || s == "/debris_big"; },
         12,
         60},
        {"coin sparkle",
         0,
         {"prefabs/coin.prefab.json"},
         [](const std::string& s) { return contains(s, "/Coin"); },
         6,
         30},
        {"fever aura",
         0,
         {"scenes/1.scene.json"},
         [](const std::string& s) { return contains(s, "/ToolLook"); },
         12,
         60},
    };
    return table;
}

// Sets burstCount and rate to 0 in every particle emitter of the JSON tree.
void silenceEmitters(Json& node) {
    if (node.is_object() && node.value("type", "") == "ParticleEmitter" && node.contains("fields")) {
        node["fields"]["burstCount"] = 0;
        node["fields"]["rate"] = 0;
    }
    // A range over an object or an array visits its values; a plain value has none to visit.
    if (node.is_object() || node.is_array()) {
        for (Json& value : node) silenceEmitters(value);
    }
}

// The colours (0..255 a channel) of `kind`'s particles in the main camera's view that have left where they
// were made (a fifth of their life gone: a burst starts inside what made it, a coin or an enemy).
std::vector<ef::Vec3> coloursInView(ef::World& world, const Kind& kind) {
    std::vector<ef::Vec3> colours;
    const ef::Camera* camera = ef::Camera::main(world);
    const ef::ParticleSystem* system = world.findModule<ef::ParticleSystem>();
    if (!camera || !system) return colours;
    for (const auto& group : system->groups()) {
        if (!kind.isOwn(group->source)) continue;
        for (const ef::Particle& particle : group->particles) {
            if (particle.lifeFraction() < 0.2f) continue;
            const ef::Vec3 viewport = camera->worldToViewportPoint(particle.position);
            if (viewport.z <= 0.0f || viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f ||
                viewport.y > 1.0f)
                continue;
            const ef::Vec4 colour = group->look.colourOf(particle);
            if (colour.w > 0.2f) colours.push_back(ef::Vec3(colour) * 255.0f);
        }
    }
    return colours;
}

struct Difference {
    int changed = 0;   // pixels that differ
    int inColour = 0;  // of those, the ones that moved towards a particle's colour
};

// A pixel that was `before` and is `after` moved towards `colour` when the change points the same way as
// the step from `before` to `colour` and does not overshoot it (a particle blends over what lies behind).
bool movedTowards(ef::Vec3 before, ef::Vec3 after, ef::Vec3 colour) {
    const ef::Vec3 change = after - before, full = colour - before;
    const float changeLength = glm::length(change), fullLength = glm::length(full);
    if (fullLength < 1.0f) return false;
    const float alignment = glm::dot(change, full) / (changeLength * fullLength);
    return alignment > 0.85f && changeLength <= fullLength * 1.1f + 8.0f;
}

Difference compare(const eftest::Picture& with, const eftest::Picture& without,
                   const std::vector<ef::Vec3>& colours) {
    Difference d;
    eftest::forEachChangedPixel(with, without, kChanged,
                                [&](int /*x*/, int /*y*/, const unsigned char* a, const unsigned char* b) {
                                    ++d.changed;
                                    const ef::Vec3 after(a[0], a[1], a[2]), before(b[0], b[1], b[2]);
                                    const auto towardsAny = [&] {
                                        for (const ef::Vec3& colour : colours) {
                                            for (const float shade : kSpriteShades) {
                                                if (movedTowards(before, after, colour * shade)) return true;
                                            }
                                        }
                                        return false;
                                    };
                                    if (towardsAny()) ++d.inColour;
                                });
    return d;
}

// Copies a failing pair of pictures into the working folder (the build's test folder under CTest).
void keepForLooking(const Kind& kind, const fs::path& with, const fs::path& without) {
    std::string stem = std::string("particles-") + kind.name;
    std::replace(stem.begin(), stem.end(), ' ', '-');
    fs::copy_file(with, stem + "-with.png", fs::copy_options::overwrite_existing);
    fs::copy_file(without, stem + "-without.png", fs::copy_options::overwrite_existing);
    ADD_FAILURE() << "the pictures are kept as " << fs::absolute(stem + "-with.png") << " and -without.png";
}

struct Moment {
    int frame = -1;
    std::vector<ef::Vec3> colours;
};

TEST(ParticlesInPicture, EveryKindShowsInItsOwnColours) {
    const eftest::Screenshots shots(kWidth, kHeight);
    const auto with = [](std::size_t k) { return "with-" + std::to_string(k); };
    const auto without = [](std::size_t k) { return "without-" + std::to_string(k); };

    // On the shipped data: the first frame that shows each kind.
    std::vector<Moment> moments(kinds().size());
    for (const int environment : {0, eftest::kFirstFullWaveLevel}) {
        eftest::BotLevel level(eftest::kDataFolder, kWidth, kHeight, environment);
        ASSERT_TRUE(level.loaded);
        const auto shownHere = [environment](const Kind& kind) { return kind.environment == environment; };
        auto missing = static_cast<std::size_t>(std::count_if(kinds().begin(), kinds().end(), shownHere));
        while (missing > 0 && level.frame < kLastFrame) {
            level.step();
            for (std::size_t k = 0; k < kinds().size(); ++k) {
                if (moments[k].frame >= 0 || !shownHere(kinds()[k])) continue;
                std::vector<ef::Vec3> colours = coloursInView(level.world, kinds()[k]);
                if (static_cast<int>(colours.size()) < kinds()[k].leastInView) continue;
                moments[k] = {level.frame, std::move(colours)};
                ASSERT_EQ(shots.draw(level.world, with(k)), "");
                --missing;
            }
        }
    }

    for (std::size_t k = 0; k < kinds().size(); ++k) {
        const Kind& kind = kinds()[k];
        SCOPED_TRACE(kind.name);
        const Moment& moment = moments[k];
        ASSERT_GE(moment.frame, 0) << "the bot's level never shows " << kind.leastInView << " of them";
        ASSERT_EQ(eftest::drawEditedReplay(
                      shots, without(k), kind.environment, moment.frame, kind.files, silenceEmitters,
                      [&kind](ef::World& world) {
                          EXPECT_TRUE(coloursInView(world, kind).empty()) << "the copy's emitters still emit";
                      }),
                  "");

        const Difference d = compare(shots.read(with(k)), shots.read(without(k)), moment.colours);
        EXPECT_GE(d.changed, kind.leastPixels) << "at frame " << moment.frame;
        EXPECT_GE(d.inColour * 10, d.changed * 8)
            << d.inColour << " of " << d.changed << " changed pixels carry the particles' colours, at frame "
            << moment.frame;
        if (::testing::Test::HasFailure()) keepForLooking(kind, shots.file(with(k)), shots.file(without(k)));
    }
}

}  // namespace
