#include "tools/levelgen/MenuContent.h"

#include <string>

#include "tools/levelgen/EntityLookup.h"

namespace levelgen {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kMenu = "/Menu";
constexpr const char* kHome = "/Canvas/Home";
constexpr const char* kSkinPanel = "/Canvas/SkinPanel";
constexpr const char* kSkins = "/Canvas/SkinPanel/Skins";

Json call(const std::string& operation) {
    return Json{{"target", kMenu}, {"component", "MainMenu"}, {"operation", operation}};
}

// Makes a press of the button at `path` call `binding`.
void bindPress(Json& entities, const std::string& path, Json binding) {
    Json& button = componentOf(entityAt(entities, path), "Button");
    button["fields"]["onPress"] = Json::array({std::move(binding)});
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
        click["argument"] = Json{{"entity", path}, {"component", "Button"}};
        bindPress(entities, path, std::move(click));
    }
    bindPress(entities, home + "/Play", call("LoadNextLevel"));
    bindPress(entities, home + "/UpgradeScale", call("UpdateScale"));
    bindPress(entities, home + "/UpgradePower", call("UpdatePower"));
    bindPress(entities, home + "/Offline", call("CheckOffLineEarning"));
    bindPress(entities, home + "/Skins", call("SkinShotButton"));
    bindPress(entities, std::string(kSkinPanel) + "/Back", call("FromSkinToHome"));

    Json fields = Json::object();
    fields["Btn_ChracterSelectionButton"] = std::move(skinButtons);
    fields["Btn_SelectedSpriite"] = "textures/button-selected.png";
    fields["Btn_UnSelectedSprite"] = "textures/button-unselected.png";
    fields["Btn_LockedSprite"] = "textures/button-locked.png";
    fields["Panels"] = Json::array({home, kSkinPanel});
    fields["Txt_Coins"] = home + "/Coins";
    fields["img_PlayerSelected"] = std::string(kSkinPanel) + "/SelectedPicture";
    fields["Txt_ScaleLevel"] = home + "/UpgradeScale/Level";
    fields["Txt_PowerLevel"] = home + "/UpgradePower/Level";
    fields["Txt_Rs_ScaleLevel"] = home + "/UpgradeScale/Price";
    fields["Txt_Rs_PowerLevel"] = home + "/UpgradePower/Price";
    fields["Txt_Rs_OfflineEarnningLevel"] = home + "/Offline/Amount";
    fields["Btn_ScaleLevel"] = home + "/UpgradeScale";
    fields["Btn_PowerLevel"] = home + "/UpgradePower";
    fields["Btn_OfflineEarnnig"] = home + "/Offline";
    componentOf(entityAt(entities, kMenu), "MainMenu")["fields"] = std::move(fields);
    // The title names the level the play button starts.
    componentOf(entityAt(entities, home + "/LevelTitle"), "MenuLevelTitle");

    // The offline clock survives loads; it sits apart so that nothing else is carried along with it.
    entities.push_back(Json{{"name", "OffLineEarning"}, {"components", Json::array({Json{{"type", "OffLineEarning"}}})}});
}

}  // namespace levelgen
