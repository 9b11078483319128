// The menu scene's skeleton: a canvas with the home panel (coin balance, play, the two upgrades with
// their prices, offline earnings, the skin panel's button) and the skin panel (one button per skin and
// a way back). The menu's controller and the button bindings are added by addMenuContent (MenuContent.cpp).

#include <string>

#include <nlohmann/json.hpp>

#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/MenuContent.h"
#include "tools/levelgen/SceneText.h"
#include "tools/levelgen/WiringContent.h"

namespace levelgen {

namespace {

using Json = nlohmann::ordered_json;

// A rectangle anchored at one point of its parent (0..1 each way), `size` in canvas units.
Json rect(double anchorX, double anchorY, double x, double y, double width, double height) {
    return Json{{"type", "RectTransform"},
                {"fields",
                 {{"anchorMin", {anchorX, anchorY}},
                  {"anchorMax", {anchorX, anchorY}},
                  {"anchoredPosition", {x, y}},
                  {"sizeDelta", {width, height}}}}};
}

Json stretch() {
    return Json{{"type", "RectTransform"}, {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}};
}

Json label(const std::string& name, const std::string& text, int fontSize, Json placement) {
    return Json{{"name", name},
                {"layer", "UI"},
                {"components",
                 Json::array({std::move(placement), Json{{"type", "Text"},
                                                         {"fields", {{"text", text}, {"fontSize", fontSize},
                                                                     {"alignment", "MiddleCenter"}}}}})}};
}

Json button(const std::string& name, Json placement, Json children, const char* colour = nullptr) {
    Json image = Json{{"type", "Image"}};
    if (colour) image["fields"] = Json{{"colour", Json::parse(colour)}};
    return Json{{"name", name},
                {"layer", "UI"},
                {"components", Json::array({std::move(placement), image, Json{{"type", "Button"}}})},
                {"children", std::move(children)}};
}

Json group(const std::string& name, Json children) {
    return Json{{"name", name}, {"layer", "UI"}, {"components", Json::array({stretch()})}, {"children", std::move(children)}};
}

Json panel(const std::string& name, bool active, Json children) {
    Json e = Json{{"name", name}, {"layer", "UI"}};
    if (!active) e["active"] = false;
    e["components"] = Json::array({stretch()});
    e["children"] = std::move(children);
    return e;
}

Json upgrade(const std::string& name, const std::string& title, double x) {
    return button(name, rect(0.5, 0, x, 260, 320, 220),
                  Json::array({label("Title", title, 40, rect(0.5, 1, 0, -40, 300, 60)),
                               label("Level", "Lv 1", 36, rect(0.5, 0.5, 0, 0, 300, 60)),
                               label("Price", "0", 40, rect(0.5, 0, 0, 40, 300, 60))}),
                  "[0.2, 0.6, 1, 1]");
}

}  // namespace

std::string menuSceneText() {
    Json home = panel("Home", true,
                      Json::array({
                          label("Coins", "0", 56, rect(1, 1, -180, -80, 300, 80)),
                          label("LevelTitle", "Level 1", 64, rect(0.5, 1, 0, -220, 600, 100)),
                          button("Play", rect(0.5, 0.5, 0, -200, 520, 160), Json::array({label("Label", "PLAY", 72, stretch())}),
                                 "[0.1, 0.8, 0.3, 1]"),
                          upgrade("UpgradeScale", "SIZE", -180),
                          upgrade("UpgradePower", "POWER", 180),
                          button("Offline", rect(0, 1, 220, -80, 360, 100),
                                 Json::array({label("Amount", "0", 40, rect(0.5, 0.5, 0, 0, 340, 80))})),
                          button("Skins", rect(0, 0, 140, 560, 180, 180), Json::array({label("Label", "SKINS", 32, stretch())})),
                      }));
    // Skin buttons are named by their position ("0", "1", ...); the first child of each shows the skin.
    Json skins = Json::array();
    for (int i = 0; i < kSkinCount; ++i) {
        const double x = (i % 3 - 1) * 300.0;
        const double y = 330.0 - (i / 3) * 290.0;
        const std::string picture = "textures/skin-" + std::to_string(i) + ".png";
        skins.push_back(button(std::to_string(i), rect(0.5, 0.5, x, y, 240, 240),
                               Json::array({Json{{"name", "Picture"},
                                                 {"layer", "UI"},
                                                 {"components", Json::array({rect(0.5, 0.5, 0, 0, 180, 180),
                                                                             Json{{"type", "Image"}, {"fields", {{"sprite", picture}}}}})}}})));
    }
    Json skinPanel = panel("SkinPanel", false,
                           Json::array({Json{{"name", "SelectedPicture"},
                                             {"layer", "UI"},
                                             {"components", Json::array({rect(0.5, 1, 0, -260, 320, 320), Json{{"type", "Image"}}})}},
                                        group("Skins", std::move(skins)),
                                        button("Back", rect(0, 1, 120, -120, 160, 160),
                                               Json::array({label("Label", "BACK", 32, stretch())}))}));

    Json canvas = Json{{"name", "Canvas"},
                       {"layer", "UI"},
                       {"components", Json::array({Json{{"type", "Canvas"},
                                                        {"fields", {{"scaleMode", "ScaleWithScreenSize"},
                                                                    {"referenceResolution", {1080, 1920}}}}},
                                                   stretch()})},
                       {"children", Json::array({std::move(home), std::move(skinPanel)})}};
    Json camera = Json{{"name", "Main Camera"}, {"tag", "MainCamera"}, {"components", Json::array({Json{{"type", "Camera"}}})}};
    Json document = Json{{"entities", Json::array({Json{{"name", "Menu"}}, std::move(camera), std::move(canvas)})}};
    addMenuContent(document);
    document["entities"].insert(document["entities"].begin(), sdkStartupEntity());
    return sceneText(document);
}

}  // namespace levelgen
