// The arena themes as shipped: nine or more, spread so that neighbouring levels differ and the first nine
// are all different; every environment's floor stands out from its enemies (3:1 in luminance); the
// environment on show lights and backs the picture with its theme and builds its finish gate in the
// theme's accents; and a broken theme file is refused with its file and place.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <vector>

#include "enemies/Enemy.h"
#include "match/GamePlay.h"
#include "platform/core/World.h"
#include "platform/render/Backdrop.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderScene.h"
#include "platform/render/SceneLight.h"
#include "platform/store/PrefStore.h"
#include "state/PrefKeys.h"
#include "tests/support/FailureText.h"
#include "tests/support/ShippedScenes.h"
#include "tests/support/TempFolder.h"
#include "tools/levelgen/LevelGenerator.h"
#include "tools/texgen/FloorArt.h"
#include "tools/themes/ThemeTable.h"

namespace {

// The table is read once, on the first call, and later calls share it. A failed read throws with
// the loader's own message, and because the static is then still unset, the next test that calls
// this tries the read again.
const themes::ThemeTable& shipped() {
    static const themes::ThemeTable table = [] {
        ef::Result<themes::ThemeTable> load = themes::loadThemes(eftest::kShippedData);
        if (!load) throw std::runtime_error(load.error().line());
        return std::move(load).value();
    }();
    return table;
}

// Relative luminance of an sRGB colour (components 0..1).
float luminance(float r, float g, float b) {
    // Undoes the sRGB curve, since luminance adds up light and not stored values: the dark end is
    // a straight line, the rest a power. A component of 0.5 comes out at about 0.214.
    const auto linear = [](float c) {
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    // The weights add up to 1, so black gives 0 and white gives 1.
    return 0.2126f * linear(r) + 0.7152f * linear(g) + 0.0722f * linear(b);
}

// The order of the arguments doesn't matter. Adding 0.05 keeps a black colour from dividing by
// zero and bounds the ratio: equal luminances give 1, white on black gives 1.05 / 0.05 = 21.
float contrast(float a, float b) {
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

// The luminance of the floor picture's typical pixel (the median), what most of a floor shows.
float floorLuminance(const themes::Theme& theme) {
    const texgen::Canvas picture = texgen::drawSurface(theme.floor);
    std::vector<float> values;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const texgen::Rgba p = picture.at(x, y);
            values.push_back(luminance(p.r, p.g, p.b));
        }
    }
    // Only the middle value has to land in its place, so a full sort isn't needed. With an even
    // count this is the upper of the two middle values: of four, index 2, the third smallest. The
    // picture must have at least one pixel for that index to exist.
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
}

TEST(Themes, NineOrMoreSpreadSoThatNeighbouringLevelsDiffer) {
    const themes::ThemeTable& table = shipped();
    EXPECT_GE(table.themes.size(), 9u);
    // This has to stop the test on failure, because the loop below indexes the list up to
    // kEnvironmentCount.
    ASSERT_EQ(table.environments.size(), static_cast<std::size_t>(levelgen::kEnvironmentCount));
    for (int e = 0; e < levelgen::kEnvironmentCount; ++e) {
        // After the last environment the levels start again from the first.
        const int next = (e + 1) % levelgen::kEnvironmentCount;
        EXPECT_NE(table.environments[static_cast<std::size_t>(e)],
                  table.environments[static_cast<std::size_t>(next)])
            << "environments " << e << " and " << next;
    }
    // Takes indices 0 to 8, so the list must hold at least nine. A set drops repeats, so a size of
    // 9 means that no name came twice.
    const std::set<std::string> firstNine(table.environments.begin(), table.environments.begin() + 9);
    EXPECT_EQ(firstNine.size(), 9u) << "environments 0 to 8 each have their own theme";
    std::set<std::string> used(table.environments.begin(), table.environments.end());
    // Comparing counts is enough as long as theme names are unique and each environment names a
    // theme in the table; the loader's refusal of an unknown name is tested further down.
    EXPECT_EQ(used.size(), table.themes.size()) << "every theme is shown somewhere";
}

// The enemy's colours are read from the materials of a spawned copy of the shipped prefab, and the
// floor's from the picture drawn for its theme, so changing either one can fail this test.
TEST(Themes, EveryFloorStandsOutFromTheEnemiesOnIt) {
    ef::ComponentRegistry registry;
    edgefall::registerAllComponentTypes(registry);
    ef::SceneLibrary library(registry, eftest::kShippedData);
    const auto enemy = library.prefab("prefabs/enemy.prefab.json");
    ASSERT_TRUE(enemy) << enemy.error().line();
    ef::World world;
    ef::Entity& copy = world.spawn(*enemy.value(), ef::Vec3(0.0f), ef::identityRotation());
    const Enemy& script = *copy.getComponent<Enemy>();
    // Each floor is drawn and measured once and kept under its theme's name, because the loop
    // below goes by environment and environments may share a theme.
    std::map<std::string, float> floors;
    for (const themes::Theme& theme : shipped().themes) floors[theme.name] = floorLuminance(theme);
    for (int e = 0; e < levelgen::kEnvironmentCount; ++e) {
        const themes::Theme& theme = shipped().forEnvironment(e);
        // The skins run parallel to the environments, one index for both. A negative skin would
        // turn into a huge unsigned number here, so the single upper check that follows catches it
        // too.
        const auto skin = static_cast<std::size_t>(shipped().enemySkins[static_cast<std::size_t>(e)]);
        ASSERT_LT(skin, script._Material.size());
        const ef::Vec4 c = script._Material[skin]->colour;
        // The enemy may be the lighter or the darker of the two. A floor of 0.70 against an enemy
        // of 0.20 gives 0.75 / 0.25 = 3, just enough. Only the material's colour is measured; its
        // alpha plays no part.
        EXPECT_GE(contrast(floors[theme.name], luminance(c.x, c.y, c.z)), 3.0f)
            << "environment " << e << ": the " << theme.name << " floor against enemy skin " << skin;
    }
}

TEST(Themes, BrokenFilesAreRefusedWithTheirFileAndPlace) {
    // A valid theme from which the cases are made by changing one place each, so that a refusal
    // can come only from that change. The layout of its first line matters: a case below expects
    // an exact column in it.
    const std::string good = R"({"floor": {"pattern": "sand", "colours": ["#FFEEDD"], "metres": 4},
        "trim": {"pattern": "bricks", "colours": ["#806040"], "metres": 2},
        "backdrop": {"zenith": "#8FD3FF", "horizon": "#E6F7FF"},
        "light": {"sun": "#FFFFFF", "sky": "#808080", "ground": "#404040"}, "accents": ["#FFD34D"]})";
    // One pair of files and the refusal they must cause: `theme` is written as a.theme.json,
    // `environments` as environments.json, and `what` labels a failure in the test's output.
    struct Case {
        const char* what;
        std::string theme;
        std::string environments;
        std::string message;  // expected in the error
    };
    // Names the theme "a", the one file each case writes, so that the cases about the theme file
    // bring no second error with them.
    const std::string kOneEnvironment = R"({"environments": [{"theme": "a", "enemySkin": 0}]})";
    // Changes the first match in a copy of the good theme. The text sought must be there exactly
    // as written, or replace() throws for a position past the end. Including the number in
    // "metres": 4 picks the floor, while "metres": 2 picks the trim.
    const auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Columns count from 1. The cut-off text is 10 characters long, so its error lies at column
    // 11, just past the end. In the good theme the floor's 4 stands at column 65, which is where
    // 1e999 then begins. Of the 100 opening brackets the seventeenth is the first beyond the limit
    // of 16, hence column 17.
    const Case cases[] = {
        {"a colour that is not one", with("\"#FFEEDD\"", "\"#FFEED\""), kOneEnvironment,
         "themes/a.theme.json: /floor/colours/0: expected a colour"},
        {"a colour with an alpha pair", with("\"#FFEEDD\"", "\"#FFEEDD80\""), kOneEnvironment,
         "themes/a.theme.json: /floor/colours/0: expected a colour"},
        {"a surface of no size", with("\"metres\": 4", "\"metres\": 0"), kOneEnvironment,
         "themes/a.theme.json: /floor/metres: expected a positive number"},
        {"an unknown key", with("\"accents\"", "\"accent\""), kOneEnvironment,
         "themes/a.theme.json: /accent: unknown key"},
        {"a surface without metres", with(", \"metres\": 2", ""), kOneEnvironment,
         "themes/a.theme.json: /trim: missing \"metres\""},
        {"not JSON", "{\"floor\": ", kOneEnvironment,
         "themes/a.theme.json: line 1, column 11: not valid JSON"},
        {"a number beyond a double", with("\"metres\": 4", "\"metres\": 1e999"), kOneEnvironment,
         "themes/a.theme.json: line 1, column 65: not valid JSON: number overflow parsing '1e999'"},
        {"nesting past the limit", std::string(100, '[') + std::string(100, ']'), kOneEnvironment,
         "themes/a.theme.json: line 1, column 17: not valid JSON: nested deeper than 16"},
        {"an environment naming no theme", good,
         R"({"environments": [{"theme": "a", "enemySkin": 0}, {"theme": "b", "enemySkin": 0}]})",
         "themes/environments.json: /environments/1/theme: no theme file themes/b.theme.json"},
        {"an enemy skin past the last", good, R"({"environments": [{"theme": "a", "enemySkin": 5}]})",
         "themes/environments.json: /environments/0/enemySkin: expected an enemy skin from 0 to 4"},
        {"an environment without its skin", good, R"({"environments": [{"theme": "a"}]})",
         "themes/environments.json: /environments/0: missing \"enemySkin\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so that no file of an earlier case can affect the next.
        eftest::TempFolder data;
        std::filesystem::create_directories(data.path() / "themes");
        eftest::writeText(data.path() / "themes/a.theme.json", c.theme);
        eftest::writeText(data.path() / "themes/environments.json", c.environments);
        // A load that succeeds gives an empty text here, in which no message is found, so a broken
        // file that gets accepted fails the check as well.
        const std::string error = eftest::failureOf(themes::loadThemes(data.path()));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // Patterns are checked by a separate call on a table in memory, so no file is written. The
    // table is copied first, because the other tests share the shipped one.
    themes::ThemeTable unknownPattern = shipped();
    unknownPattern.themes.front().floor.pattern = "zigzag";
    EXPECT_NE(eftest::failureOf(texgen::checkPatterns(unknownPattern))
                  .find("/floor/pattern: unknown pattern 'zigzag'"),
              std::string::npos);
}

TEST(Themes, AFileNamedOnlyBySuffixIsNoTheme) {
    eftest::TempFolder data;
    std::filesystem::create_directories(data.path() / "themes");
    const themes::Theme& shippedTheme = shipped().themes.front();
    const std::string name = shippedTheme.name;
    std::filesystem::copy_file(eftest::kShippedData / "themes" / (name + ".theme.json"),
                               data.path() / "themes" / (name + ".theme.json"));
    // The same valid content under a name with nothing before the suffix. Since the content is
    // good, only the name can keep it out, and if it were taken as a theme the count below would
    // be 2.
    std::filesystem::copy_file(eftest::kShippedData / "themes" / (name + ".theme.json"),
                               data.path() / "themes" / ".theme.json");
    eftest::writeText(data.path() / "themes/environments.json",
                      R"({"environments": [{"theme": ")" + name + R"(", "enemySkin": 0}]})");
    const ef::Result<themes::ThemeTable> load = themes::loadThemes(data.path());
    // Has to come before value() is used; comparing the text with "" also prints the reason when
    // the load fails.
    ASSERT_EQ(eftest::failureOf(load), "");
    ASSERT_EQ(load.value().themes.size(), 1u);
    EXPECT_EQ(load.value().themes.front().name, name);
}

using ShownTheme = eftest::ShippedScenesTest;

TEST_F(ShownTheme, TheEnvironmentOnShowLightsAndBacksThePictureInItsTheme) {
    for (const int e : {0, 3, 7}) {
        SCOPED_TRACE("environment " + std::to_string(e));
        const themes::Theme& theme = shipped().forEnvironment(e);
        // The environment is chosen through the stored preference, so it is written before the
        // scene loads. One step then runs before the results are read.
        world.module<ef::PrefStore>().setInt(prefkeys::EnvironmentNumber, e);
        ASSERT_TRUE(world.loadSceneNow("1"));
        world.step();
        const ef::RenderScene& live = world.module<ef::RenderScene>();
        // A failed ASSERT leaves the whole test, so the remaining environments are not tried; it
        // guards the dereferences below.
        ASSERT_NE(live.backdrop(), nullptr);
        ASSERT_NE(live.light(), nullptr);
        // One channel of each colour is compared. The tolerance of 0.001 is finer than a step of
        // an 8-bit channel, 1/255 or about 0.004, so a neighbouring shade doesn't pass.
        EXPECT_NEAR(live.backdrop()->zenithColour.x, theme.zenith.r, 1e-3f);
        EXPECT_NEAR(live.backdrop()->horizonColour.z, theme.horizon.b, 1e-3f);
        EXPECT_NEAR(live.light()->colour.y, theme.sun.g, 1e-3f);
        EXPECT_NEAR(live.light()->skyAmbient.x, theme.sky.r, 1e-3f);
        // The zones' floors are drawn in the theme's floor material, tiled over the world.
        ef::Entity* arena = world.findByPath(levelgen::environmentPaths(e).environment + "/Arena");
        ASSERT_NE(arena, nullptr);
        // A zone is drawn by its own renderer or, when its floor is one merged collider, by its slabs.
        int floors = 0;
        for (int i = 0; i < arena->childCount(); ++i) {
            ef::Entity& zone = *arena->child(i);
            std::vector<ef::Entity*> drawn{&zone};
            // Only direct children are added; a renderer any deeper would not be seen.
            for (int j = 0; j < zone.childCount(); ++j) drawn.push_back(zone.child(j));
            bool floorDrawn = false;
            for (ef::Entity* piece : drawn) {
                const auto* renderer = piece->getComponent<ef::MeshRenderer>();
                // Pieces that draw nothing, such as a zone whose slabs do the drawing, are passed
                // over and not counted as failures.
                if (!renderer || !renderer->sharedMaterial()) continue;
                const ef::Material& material = *renderer->sharedMaterial();
                EXPECT_TRUE(material.name == theme.floorMaterial() || material.name == theme.trimMaterial())
                    << material.name;
                // Trim is allowed on a drawn piece but doesn't make it a floor, so the checks on
                // tiling and texture are for floor pieces alone.
                if (material.name != theme.floorMaterial()) continue;
                floorDrawn = true;
                EXPECT_TRUE(material.hasFloat("_TileSize"));
                ASSERT_NE(material.mainTexture, nullptr);
                EXPECT_EQ(material.mainTexture->width(), texgen::kSurfaceSize);
            }
            // Counted once per zone, however many slabs it has: a zone of five floor slabs adds 1,
            // so a single zone can't satisfy the check for two.
            if (floorDrawn) ++floors;
        }
        EXPECT_GE(floors, 2) << "both zones";

        // The finish reads as a goal: an arch over two posts in the theme's first two accents, a banner
        // hung in the air (casting no shadow), round the box the player touches.
        ef::Entity* finish = world.findByPath(levelgen::environmentPaths(e).finish);
        ASSERT_NE(finish, nullptr);
        // Gives null when the part, its renderer or its material is missing, so one ASSERT_NE on
        // the result covers all three.
        const auto materialOf = [finish](const char* part) {
            const ef::Entity* piece = finish->findChild(part);
            const auto* renderer = piece ? piece->getComponent<ef::MeshRenderer>() : nullptr;
            return renderer && renderer->sharedMaterial() ? renderer->sharedMaterial() : nullptr;
        };
        ASSERT_NE(materialOf("Arch"), nullptr);
        EXPECT_EQ(materialOf("Arch")->name, theme.accentMaterial(0));
        EXPECT_NEAR(materialOf("Arch")->colour.x, theme.accents.at(0).r, 1e-3f);
        for (const char* post : {"PostLeft", "PostRight"}) {
            ASSERT_NE(materialOf(post), nullptr) << post;
            EXPECT_EQ(materialOf(post)->name, theme.accentMaterial(1)) << post;
        }
        ASSERT_NE(materialOf("Banner"), nullptr);
        // The child and its renderer can be dereferenced without a check here, since materialOf()
        // has just returned a material through both; the same holds for the arch.
        EXPECT_FALSE(finish->findChild("Banner")->getComponent<ef::MeshRenderer>()->castsShadow);
        EXPECT_FALSE(finish->findChild("Arch")->getComponent<ef::MeshRenderer>()->castsShadow);
        EXPECT_EQ(finish->getComponent<ef::MeshRenderer>(), nullptr) << "the box itself is not drawn";
    }
}

}  // namespace
