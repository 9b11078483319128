/*
 * Dresses environments in a theme's colours and writes the material files those environments then
 * name. applyTheme edits an environment's JSON in place, swapping material paths and adding the
 * theme's components, while themeMaterialFiles builds the files' text. The two meet only through
 * the paths that the theme's floorMaterial(), trimMaterial() and accentMaterial() return, so both
 * must keep asking the same theme for them. Colours on both sides go through the same rounding.
 */
#include "tools/levelgen/ThemeContent.h"

#include <algorithm>
#include <cmath>

namespace levelgen {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kConfettiEmitters[] = {"Left",
                                             "Right"};  // the children of prefabs/confetti.prefab.json

// Three decimals keep the generated numbers short: 0.12345 is written as 0.123.
double round3(double v) {
    return std::round(v * 1000.0) / 1000.0;
}

Json colour(const themes::Colour& c) {
    return Json::array({round3(c.r), round3(c.g), round3(c.b)});
}

// Replaces the materials named `from` by `to` everywhere under `entity`.
void swapMaterial(Json& entity, const std::string& from, const std::string& to) {
    // The contains checks matter on a mutable Json: indexing a missing key would insert a null
    // into the scene text.
    if (entity.contains("components")) {
        for (Json& component : entity["components"]) {
            if (component.value("type", "") != "MeshRenderer" || !component.contains("fields")) continue;
            Json& fields = component["fields"];
            if (!fields.contains("materials")) continue;
            for (Json& material : fields["materials"]) {
                if (material == from) material = to;
            }
        }
    }
    if (entity.contains("children")) {
        for (Json& child : entity["children"]) swapMaterial(child, from, to);
    }
}

// Looks at direct children only and returns the first match, or nullptr. The pointer leads into
// the entity's own array, so it must not be kept once children are added or removed.
Json* childNamed(Json& entity, const std::string& name) {
    if (!entity.contains("children")) return nullptr;
    for (Json& child : entity["children"]) {
        if (child.value("name", "") == name) return &child;
    }
    return nullptr;
}

// The light's direction is rounded by component, so a unit vector comes out only nearly of unit
// length: 0.57735 becomes 0.577.
Json lookComponents(const themes::Theme& theme) {
    const auto& d = theme.lightDirection;
    Json accents = Json::array();
    for (const themes::Colour& c : theme.accents) accents.push_back(colour(c));
    return Json::array({
        Json{{"type", "Backdrop"},
             {"fields",
              {{"zenithColour", colour(theme.zenith)},
               {"horizonColour", colour(theme.horizon)},
               {"accentColours", accents}}}},
        Json{{"type", "SceneLight"},
             {"fields",
              {{"colour", colour(theme.sun)},
               {"skyAmbient", colour(theme.sky)},
               {"groundAmbient", colour(theme.ground)},
               {"direction", Json::array({round3(d[0]), round3(d[1]), round3(d[2])})}}}},
    });
}

// Overrides are keyed by the emitter's name in the prefab. Assigning replaces whatever override
// that emitter already had, and a missing "overrides" object is created.
void colourConfetti(Json& celebration, const themes::Theme& theme) {
    Json palette = Json::array();
    for (const themes::Colour& c : theme.accents) palette.push_back(colour(c));
    Json& overrides = celebration["overrides"];
    for (const char* emitter : kConfettiEmitters) {
        overrides[emitter] = Json{{"components", {{"ParticleEmitter", {{"palette", palette}}}}}};
    }
}

// The floor's picture wraps this far over its edges (metres): a lip on every slab, which also hides the
// centimetre steps between slabs that overlap.
constexpr double kFloorLip = 0.12;

std::string materialText(const std::string& top, const std::string& side, double topMetres, double sideMetres,
                         double lip) {
    // Keys keep the order they are added in, and a lip of zero leaves `_TopLip` out altogether.
    Json m = Json::object();
    m["shader"] = "standard";
    m["mainTexture"] = top;
    m["textures"] = Json{{"_SideTex", side}};
    m["floats"] = Json{{"_TileSize", topMetres}, {"_SideTileSize", sideMetres}};
    if (lip > 0.0) m["floats"]["_TopLip"] = lip;
    return m.dump() + "\n";
}

}  // namespace

// Meant to run once per environment: a second call would append a second Backdrop and SceneLight.
// Missing children are skipped. The swaps run one after the other, so the theme's floor path must
// differ from `trimMaterial`, or the second swap would turn the floor into trim as well.
void applyTheme(Json& environment, const themes::Theme& theme, const std::string& floorMaterial,
                const std::string& trimMaterial) {
    if (Json* arena = childNamed(environment, "Arena")) {
        swapMaterial(*arena, floorMaterial, theme.floorMaterial());
        swapMaterial(*arena, trimMaterial, theme.trimMaterial());
    }
    if (Json* celebration = childNamed(environment, "Celebration")) colourConfetti(*celebration, theme);
    if (Json* finish = childNamed(environment, "Finish")) {
        swapMaterial(*finish, kFinishArchSlot, theme.accentMaterial(0));
        swapMaterial(*finish, kFinishPostSlot, theme.accentMaterial(1));
    }
    // Indexing creates a null when the root has no components, which the next line turns into an
    // empty array.
    Json& components = environment["components"];
    if (!components.is_array()) components = Json::array();
    for (Json& component : lookComponents(theme)) components.push_back(std::move(component));
}

std::vector<std::pair<std::string, std::string>> themeMaterialFiles(const themes::ThemeTable& table) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const themes::Theme& theme : table.themes) {
        for (int which = 0; which < 2; ++which) {
            // A theme with a single accent uses it for both files: for `which` 1 the index is
            // min(1, 0) = 0. At least one accent is required.
            const std::size_t accent =
                std::min<std::size_t>(static_cast<std::size_t>(which), theme.accents.size() - 1);
            Json m = Json::object();
            m["shader"] = "standard";
            Json c = colour(theme.accents[accent]);
            // The material's colour takes a fourth component, 1, which the scene's colours lack.
            c.push_back(1);
            m["colour"] = std::move(c);
            files.emplace_back(theme.accentMaterial(which), m.dump() + "\n");
        }
        // The floor's sides are its trim: a slab reads as a floor on a base of the trim.
        files.emplace_back(theme.floorMaterial(),
                           materialText(theme.floorTexture(), theme.trimTexture(), theme.floor.metres,
                                        theme.trim.metres, kFloorLip));
        // The trim wears its own picture on top and sides alike.
        files.emplace_back(theme.trimMaterial(), materialText(theme.trimTexture(), theme.trimTexture(),
                                                              theme.trim.metres, theme.trim.metres, 0.0));
    }
    return files;
}

}  // namespace levelgen
