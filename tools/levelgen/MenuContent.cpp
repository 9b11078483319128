/*
 * Turns the laid-out menu scene into a working one by writing call bindings and field values into
 * its JSON. Entities are found by slash-separated path, so the canvas, both panels and "Menu" must
 * be in the document before addMenuContent starts. Button presses are bound first, then the
 * controller's fields are set, and last the level label, the character and the offline clock are
 * added. The bindings name their targets by path string, so they can point at the character before
 * it is added.
 */
#include "tools/levelgen/MenuContent.h"

#include <string>

#include "tools/levelgen/EntityLookup.h"
#include "tools/levelgen/InterfaceStyle.h"

namespace levelgen {

namespace {

using Json = nlohmann::ordered_json;

// These paths repeat the entity names given in MenuScene.cpp, and kCharacter the name set in
// character(). Renaming an entity there means changing its path here as well.
constexpr const char* kMenu = "/Menu";
constexpr const char* kHome = "/Canvas/Home";
constexpr const char* kSkinPanel = "/Canvas/SkinPanel";
constexpr const char* kSkins = "/Canvas/SkinPanel/Skins";
constexpr const char* kCharacter = "/Character";

Json call(const std::string& operation) {
    return Json{{"target", kMenu}, {"component", "MainMenu"}, {"operation", operation}};
}

// Makes a press of the button at `path` call `binding` (after the calls it already makes).
void bindPress(Json& entities, const std::string& path, Json binding) {
    // A button laid out without fields yields null here. Null contains no "onPress", and the
    // assignment below turns it into an object, so both bare and already bound buttons work.
    Json& fields = componentOf(entityAt(entities, path), "Button")["fields"];
    if (!fields.contains("onPress")) fields["onPress"] = Json::array();
    fields["onPress"].push_back(std::move(binding));
}

// Bound as a second call on each skin button and on the skin panel's Back, listed after the menu's
// own call so that the character is refreshed once the menu has acted.
Json showSelectedSkin() {
    return Json{{"target", kCharacter}, {"component", "MenuCharacter"}, {"operation", "ShowSelected"}};
}

// The player's character in its chosen skin, standing on a pedestal in front of the menu's camera (which
// looks along +z from the origin, 14 degrees down): in the middle of the screen, between the title and play.
Json character() {
    const std::string body = "Model1/Body";
    Json props = Json::array();
    // Yields "Model1/Body/Prop0" to "Model1/Body/Prop8". These paths have no leading slash, unlike
    // the scene paths above.
    for (int i = 0; i < 9; ++i) props.push_back(body + "/Prop" + std::to_string(i));
    Json mats = Json::array();
    // Material i belongs to skin button i, so both loops run over kSkinCount in the same order.
    for (int i = 0; i < kSkinCount; ++i)
        mats.push_back("materials/PlayerSkin" + std::to_string(i) + ".material.json");
    Json pedestal =
        Json{{"name", "Pedestal"},
             {"transform", {{"position", Json::array({0, 0.12, 0})}}},
             {"components",
              Json::array(
                  {Json{{"type", "MeshFilter"},
                        {"fields", {{"mesh", {{"shape", "cylinder"}, {"radius", 0.8}, {"height", 0.26}}}}}},
                   Json{{"type", "MeshRenderer"},
                        {"fields", {{"materials", Json::array({"materials/pedestal.material.json"})}}}}})}};
    return Json{
        {"prefab", "prefabs/menu_character.prefab.json"},
        {"name", "Character"},
        {"transform", {{"position", Json::array({0, -2.45, 5.6})}, {"rotation", Json::array({0, 200, 0})}}},
        {"components", Json::array({Json{{"type", "MenuCharacter"},
                                         {"fields",
                                          {{"menu", kMenu},
                                           {"_mats", std::move(mats)},
                                           {"Playerskin", body},
                                           {"Props", std::move(props)},
                                           {"Uni_Hair", body + "/Hair"},
                                           {"Uni_gogals", body + "/Goggles"}}}}})},
        {"children", Json::array({std::move(pedestal)})}};
}

}  // namespace

void addMenuContent(Json& document) {
    Json& entities = document["entities"];
    const std::string home = kHome;
    Json skinButtons = Json::array();
    for (int i = 0; i < kSkinCount; ++i) {
        const std::string path = std::string(kSkins) + "/" + std::to_string(i);
        skinButtons.push_back(path);
        Json click = call("CharcterSelectionButtonClick");
        // The pressed button is passed as the argument, so one operation serves all the skins: for
        // i = 3 it receives the Button at "/Canvas/SkinPanel/Skins/3".
        click["argument"] = Json{{"entity", path}, {"component", "Button"}};
        bindPress(entities, path, std::move(click));
        bindPress(entities, path, showSelectedSkin());
    }
    bindPress(entities, home + "/Play", call("LoadNextLevel"));
    bindPress(entities, home + "/UpgradeScale", call("UpdateScale"));
    bindPress(entities, home + "/UpgradePower", call("UpdatePower"));
    bindPress(entities, home + "/Offline", call("CheckOffLineEarning"));
    // This is the home panel's button, not kSkins, which is the container of the skin buttons
    // inside the skin panel.
    bindPress(entities, home + "/Skins", call("SkinShotButton"));
    bindPress(entities, std::string(kSkinPanel) + "/Back", call("FromSkinToHome"));
    bindPress(entities, std::string(kSkinPanel) + "/Back", showSelectedSkin());

    Json fields = Json::object();
    // The paths were collected in index order, so entry i is the button named i. The sprite fields
    // below hold texture files, while the other fields hold entity paths.
    fields["Btn_ChracterSelectionButton"] = std::move(skinButtons);
    fields["Btn_SelectedSpriite"] = "textures/button-selected.png";
    fields["Btn_UnSelectedSprite"] = "textures/button-unselected.png";
    fields["Btn_LockedSprite"] = "textures/button-locked.png";
    fields["Panels"] = Json::array({home, kSkinPanel});
    fields["Txt_Coins"] = home + "/Balance/Coins";
    fields["img_PlayerSelected"] = std::string(kSkinPanel) + "/SelectedPicture";
    fields["Txt_ScaleLevel"] = home + "/UpgradeScale/Level";
    fields["Txt_PowerLevel"] = home + "/UpgradePower/Level";
    fields["Txt_Rs_ScaleLevel"] = home + "/UpgradeScale/Price";
    fields["Txt_Rs_PowerLevel"] = home + "/UpgradePower/Price";
    fields["Txt_Rs_OfflineEarnningLevel"] = home + "/Offline/Amount";
    fields["Btn_ScaleLevel"] = home + "/UpgradeScale";
    fields["Btn_PowerLevel"] = home + "/UpgradePower";
    fields["Btn_OfflineEarnnig"] = home + "/Offline";
    // Replaces the component's fields as a whole, so anything stored in them earlier would be
    // lost. New fields belong in the object built above.
    componentOf(entityAt(entities, kMenu), "MainMenu")["fields"] = std::move(fields);
    // Under the title, the level the play button starts.
    Json level = ui::label("LevelTitle", "Level 1", 72, ui::kTitleFont, ui::place(0.5, 1, 0, -450, 700, 110));
    // The returned component is not needed here. The call is made for its effect on `level`, so it
    // has to come before the label is moved into the home panel.
    componentOf(level, "MenuLevelTitle");
    entityAt(entities, home)["children"].push_back(std::move(level));

    entities.push_back(character());
    // The offline clock survives loads; it sits apart so that nothing else is carried along with it.
    entities.push_back(
        Json{{"name", "OffLineEarning"}, {"components", Json::array({Json{{"type", "OffLineEarning"}}})}});
}

}  // namespace levelgen
