/*
 * Edits the scene's JSON in place: it finds the in-play panel by its path, appends the backing,
 * icon and counter to it, then adds a separate top-level entity for the effect. The panel must
 * therefore already be in the scene. The effect refers to the icon, counter, canvas and camera by
 * path strings, which have to match the names given to those entities.
 */
#include "tools/levelgen/CoinContent.h"

#include <string>

#include "tools/levelgen/EntityLookup.h"
#include "tools/levelgen/InterfaceStyle.h"

namespace levelgen {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kInPlay = "/Canvas/InPlay";

}  // namespace

void addCoinContent(Json& entities) {
    Json& inPlay = entityAt(entities, kInPlay);
    // Goes in before the icon and the counter, so that it is drawn beneath them.
    inPlay["children"].push_back(
        ui::element("CoinBack", Json::array({ui::place(1, 1, -ui::kMargin + 10, -40, 290, 112),
                                             ui::pill(ui::colour(ui::kInk, 0.55))})));
    inPlay["children"].push_back(ui::coinIcon("CoinIcon", ui::place(1, 1, -ui::kMargin, -44, 104, 104)));
    Json count = ui::label("CoinCount", "0", 72, ui::kTitleFont, ui::place(1, 1, -150, -50, 160, 92), false,
                           "MiddleRight");
    inPlay["children"].push_back(std::move(count));

    // The effect's paths are this one plus the child's name, such as /Canvas/InPlay/CoinIcon;
    // renaming a child above means changing its path below.
    const std::string inPlayPath = kInPlay;
    entities.push_back(
        Json{{"name", "CollectCoinEffect"},
             {"components", Json::array({Json{{"type", "CollectCoinEffect"},
                                              {"fields",
                                               {{"_targetCamera", "/Main Camera"},
                                                {"coinIcon", inPlayPath + "/CoinIcon"},
                                                {"coinCounterText", inPlayPath + "/CoinCount"},
                                                {"targetCanvas", "/Canvas"},
                                                {"coinAnimatedPrefab", "prefabs/flying_coin.prefab.json"},
                                                {"Animationduration", 1.0},
                                                {"AnimationEase", "InQuad"}}}}})}});
}

}  // namespace levelgen
