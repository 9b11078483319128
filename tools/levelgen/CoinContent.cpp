#include "tools/levelgen/CoinContent.h"

#include <string>

#include "tools/levelgen/EntityLookup.h"

namespace levelgen {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kInPlay = "/Canvas/InPlay";
constexpr const char* kCoinSprite = "textures/coin.png";

// Top right of the screen: the icon, and the counter to its left (canvas units).
Json placed(double x, double y, double width, double height) {
    return Json{{"type", "RectTransform"},
                {"fields",
                 {{"anchorMin", Json::array({1, 1})},
                  {"anchorMax", Json::array({1, 1})},
                  {"anchoredPosition", Json::array({x, y})},
                  {"sizeDelta", Json::array({width, height})}}}};
}

}  // namespace

void addCoinContent(Json& entities) {
    Json& inPlay = entityAt(entities, kInPlay);
    inPlay["children"].push_back(Json{
        {"name", "CoinIcon"},
        {"components", Json::array({placed(-90, -90, 100, 100),
                                    Json{{"type", "Image"}, {"fields", {{"sprite", kCoinSprite}}}}})}});
    inPlay["children"].push_back(Json{
        {"name", "CoinCount"},
        {"components", Json::array({placed(-260, -90, 220, 90),
                                    Json{{"type", "Text"},
                                         {"fields",
                                          {{"text", "0"},
                                           {"fontSize", 64},
                                           {"colour", Json::array({1, 1, 1})},
                                           {"alignment", "MiddleRight"}}}}})}});

    const std::string inPlayPath = kInPlay;
    entities.push_back(Json{{"name", "CollectCoinEffect"},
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
