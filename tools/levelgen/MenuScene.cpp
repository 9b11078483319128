// The menu scene's skeleton: a canvas with the home panel (the title, coin balance, play, the two upgrades
// with their prices, offline earnings, the skin panel's button) and the skin panel (one button per skin, a
// large picture of the chosen one and a way back), over the player's character standing in front of the
// menu's camera. The menu's controller and the button bindings are added by addMenuContent
// (MenuContent.cpp). Layout: see InterfaceStyle.h.

#include <string>

#include <nlohmann/json.hpp>

#include "tools/levelgen/ControlsContent.h"
#include "tools/levelgen/InterfaceStyle.h"
#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/MenuContent.h"
#include "tools/levelgen/SceneText.h"
#include "tools/levelgen/WiringContent.h"

namespace levelgen {

namespace {

using Json = nlohmann::ordered_json;
using namespace ui;

constexpr double kUpgradeWidth = 340;  // canvas units; three of these and the skins button fill a row
constexpr double kUpgradeHeight = 250;

// The game's name: sunny yellow letters with a heavy outline and a deep shadow.
Json title(const std::string& caption) {
    Json t = text(caption, 190, kTitleFont);
    t["fields"]["colour"] = colour("#FFD34D");
    t["fields"]["outlineWidth"] = 9;
    t["fields"]["shadowOffset"] = Json::array({0, -16});
    return t;
}

Json icon(const std::string& name, const std::string& sprite, Json placement) {
    return element(name, Json::array({std::move(placement), picture("textures/" + sprite + ".png")}));
}

// An upgrade in a bottom corner (`side` 0 left, 1 right): its pictogram and name, its level, its price.
Json upgrade(const std::string& name, const std::string& title, const std::string& sprite, double side) {
    const double inward = side == 0 ? kMargin : -kMargin;
    return element(
        name,
        Json::array({place(side, 0, inward, kMargin, kUpgradeWidth, kUpgradeHeight),
                     button(colour(kSecondary)), Json{{"type", "Button"}}}),
        Json::array(
            {icon("Icon", sprite, place(0, 1, 22, -22, 92, 92)),
             label("Title", title, 52, kLabelFont, place(1, 1, -22, -30, 200, 80), false, "MiddleRight"),
             label("Level", "Lvl 0", 44, kLabelFont, place(0.5, 0.5, 0, -4, 300, 60)),
             label("Price", "$10", 58, kTitleFont, place(0, 0, 22, 24, 220, 80), false, "MiddleRight"),
             coinIcon("Coin", place(0, 0, 252, 32, 64, 64))}));
}

Json homePanel() {
    return element(
        "Home", Json::array({fill(), safeArea()}),
        Json::array({
            element("Title", Json::array({place(0.5, 1, 0, -190, 1000, 260), title("EDGEFALL")})),
            element("Balance",
                    Json::array({place(1, 1, -kMargin, -kMargin, 400, 124), pill(colour(kInk, 0.55))}),
                    Json::array({coinIcon("CoinIcon", place(0, 0.5, 16, 0, 92, 92)),
                                 label("Coins", "0", 64, kTitleFont, place(1, 0.5, -24, 0, 270, 96), false,
                                       "MiddleRight")})),
            element("Offline",
                    Json::array({place(0, 1, kMargin, -kMargin, 360, 124), button(colour(kSecondary)),
                                 Json{{"type", "Button"}}}),
                    Json::array({icon("Icon", "icon-offline", place(0, 0.5, 18, 4, 80, 80)),
                                 label("Amount", "$ 0", 52, kTitleFont, place(0, 0.5, 108, 4, 166, 84), false,
                                       "MiddleLeft"),
                                 coinIcon("Coin", place(1, 0.5, -20, 4, 64, 64))})),
            element("Play",
                    Json::array({place(0.5, 0, 0, 330, 600, 200), button(colour(kPrimary)),
                                 Json{{"type", "Button"}}}),
                    Json::array({icon("Icon", "icon-play", place(0, 0.5, 44, 6, 110, 110)),
                                 label("Label", "PLAY", 110, kTitleFont, place(0.5, 0.5, 50, 6, 380, 150))})),
            upgrade("UpgradeScale", "SIZE", "icon-size", 0),
            upgrade("UpgradePower", "POWER", "icon-power", 1),
            element("Skins",
                    Json::array({place(0.5, 0, 0, kMargin, 240, kUpgradeHeight), button(colour(kSecondary)),
                                 Json{{"type", "Button"}}}),
                    Json::array({icon("Icon", "icon-skins", place(0.5, 1, 0, -20, 124, 124)),
                                 label("Label", "SKINS", 46, kLabelFont, place(0.5, 0, 0, 22, 220, 70))})),
        }));
}

// Skin buttons are named by their position ("0", "1", ...); the first child of each shows the skin. They
// stand in a grid of three columns on a card below the large picture of the chosen skin.
Json skinPanel() {
    constexpr double kCardY = -170, kSpacing = 270, kSide = 230;
    Json skins = Json::array();
    for (int i = 0; i < kSkinCount; ++i) {
        const bool alone = i == kSkinCount - 1 && i % 3 == 0;  // a last row of one sits in the middle
        const int row = i / 3, column = i % 3;
        const double x = alone ? 0.0 : (column - 1) * kSpacing;
        const double y = kCardY + 405 - row * kSpacing;
        const std::string picture = "textures/skin-" + std::to_string(i) + ".png";
        skins.push_back(element(
            std::to_string(i),
            Json::array(
                {place(0.5, 0.5, x, y, kSide, kSide), Json{{"type", "Image"}}, Json{{"type", "Button"}}}),
            Json::array({element(
                "Picture", Json::array({place(0.5, 0.5, 0, 8, 170, 170),
                                        Json{{"type", "Image"}, {"fields", {{"sprite", picture}}}}}))})));
    }
    return element(
        "SkinPanel", Json::array({fill(), safeArea()}),
        Json::array({element("Card", Json::array({place(0.5, 0.5, 0, kCardY, 900, 1130),
                                                  panel(colour(kWhite, 0.94))})),
                     element("SelectedBack",
                             Json::array({place(0.5, 1, 0, -215, 290, 290), panel(colour(kWhite, 0.94))})),
                     element("SelectedPicture",
                             Json::array({place(0.5, 1, 0, -230, 260, 260), Json{{"type", "Image"}}})),
                     label("Title", "SKINS", 110, kTitleFont, place(0.5, 1, 0, -50, 520, 140)),
                     element("Skins", Json::array({fill()}), std::move(skins)),
                     element("Back",
                             Json::array({place(0, 1, kMargin, -kMargin, 240, 124), button(colour(kNeutral)),
                                          Json{{"type", "Button"}}}),
                             Json::array({label("Icon", "\xEF\x81\xA0", 56, "icons",
                                                place(0, 0.5, 20, 4, 70, 80)),  // U+F060, an arrow left
                                          label("Label", "BACK", 46, kLabelFont,
                                                place(1, 0.5, -22, 4, 140, 80), false, "MiddleRight")}))}));
}

}  // namespace

std::string menuSceneText() {
    Json home = homePanel();
    Json skins = skinPanel();
    skins["active"] = false;
    Json canvas = element("Canvas", canvasComponents(), Json::array({std::move(home), std::move(skins)}));
    Json camera = Json{
        {"name", "Main Camera"},
        {"tag", "MainCamera"},
        {"transform", {{"rotation", Json::array({14, 0, 0})}}},
        {"components",
         Json::array({Json{{"type", "Camera"}, {"fields", {{"backgroundColour", colour("#8FD3FF")}}}}})}};
    Json document =
        Json{{"entities", Json::array({Json{{"name", "Menu"}}, std::move(camera), std::move(canvas)})}};
    addMenuContent(document);
    addMenuControls(document["entities"]);
    document["entities"].insert(document["entities"].begin(), sdkStartupEntity());
    return sceneText(document);
}

}  // namespace levelgen
