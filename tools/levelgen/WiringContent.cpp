#include "tools/levelgen/WiringContent.h"

#include <string>

#include "tools/levelgen/EntityLookup.h"
#include "tools/levelgen/LevelFlowContent.h"
#include "tools/levelgen/MenuContent.h"

namespace levelgen {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kCamera = "/Main Camera";
constexpr const char* kSkinPreview = "/UnlockStage/SkinPreview";
constexpr const char* kToolPreview = "/UnlockStage/ToolPreview";
constexpr int kPropCount = 9;
constexpr int kToolCount = 3;

// The picture the unlock stage's camera draws, shown by both unlock panels (only one shows at a time).
Json previewPicture() {
    return Json{{"renderTarget", "unlock-preview"}, {"size", Json::array({512, 512})}};
}

Json call(const char* target, const char* component, const char* operation) {
    return Json{{"target", target}, {"component", component}, {"operation", operation}};
}

// Holding the stick is holding the control: enemies do not push a player who holds it.
void bindJoystick(Json& entities) {
    Json& fields = componentOf(entityAt(entities, kJoystickPath), "Joystick")["fields"];
    fields["onPress"] = Json::array({call("/Player", "Player", "PointerDown")});
    fields["onRelease"] = Json::array({call("/Player", "Player", "Pointerup")});
}

void addMarkerTracker(Json& entities) {
    componentOf(entityAt(entities, kCamera), "OffscreenMarkersCameraScript")["fields"] =
        Json{{"_camera", kCamera}};
}

// A knock-out out of view gets a burst and a "+1" at the screen edge where it happened.
void addKnockoutCues(Json& entities) {
    componentOf(entityAt(entities, kCamera), "KnockoutEdgeCues")["fields"] =
        Json{{"cue", "prefabs/knockout_cue.prefab.json"}, {"canvas", "/Canvas"}, {"_camera", kCamera}};
}

Json instance(const char* prefab, const char* name) {
    return Json{{"prefab", prefab}, {"name", name}};
}

// The preview character dressed by UnLockedPlayer, on its stage (its body's lowest point on the pedestal).
// The stage stands at the world origin: while a display shows, the level has hidden the arena and the player,
// so its camera sees the stage alone.
Json skinPreview() {
    const std::string body = std::string(kSkinPreview) + "/Character/Body";
    Json mats = Json::array();
    for (int i = 0; i < kSkinCount; ++i)
        mats.push_back("materials/PlayerSkin" + std::to_string(i) + ".material.json");
    Json props = Json::array();
    for (int i = 0; i < kPropCount; ++i) props.push_back(body + "/Prop" + std::to_string(i));
    // Facing the stage's camera.
    Json character = instance("prefabs/preview_character.prefab.json", "Character");
    character["transform"] =
        Json{{"position", Json::array({0, -0.1, 0})}, {"rotation", Json::array({0, 180, 0})}};
    Json fields = Json{{"_mats", std::move(mats)},
                       {"Playerskin", body},
                       {"Props", std::move(props)},
                       {"Uni_Hair", body + "/Hair"},
                       {"Uni_gogals", body + "/Goggles"}};
    return Json{
        {"name", "SkinPreview"},
        {"active", false},
        {"components", Json::array({Json{{"type", "UnLockedPlayer"}, {"fields", std::move(fields)}}})},
        {"children",
         Json::array({instance("prefabs/unlock_stage.prefab.json", "Stage"), std::move(character)})}};
}

Json toolPreview() {
    Json tools = Json::array();
    for (int i = 0; i < kToolCount; ++i)
        tools.push_back(std::string(kToolPreview) + "/Tools/Tool" + std::to_string(i));
    return Json{{"name", "ToolPreview"},
                {"active", false},
                {"components",
                 Json::array({Json{{"type", "UnLockedTool"}, {"fields", {{"Tools", std::move(tools)}}}}})},
                {"children", Json::array({instance("prefabs/unlock_stage.prefab.json", "Stage"),
                                          instance("prefabs/preview_tools.prefab.json", "Tools")})}};
}

// The level flow shows the displays; each unlock panel shows what the stage's camera draws.
void addUnlockDisplays(Json& entities) {
    entities.push_back(
        Json{{"name", "UnlockStage"}, {"children", Json::array({skinPreview(), toolPreview()})}});
    Json& fields = componentOf(entityAt(entities, "/Level"), "GamePlay")["fields"];
    fields["UnlockedPlayer"] = kSkinPreview;
    fields["UnlockedTool"] = kToolPreview;
    for (const char* display : {"/Canvas/SkinUnlock/SkinDisplay", "/Canvas/ToolUnlock/ToolDisplay"}) {
        componentOf(entityAt(entities, display), "Image")["fields"] =
            Json{{"sprite", Json{{"texture", previewPicture()}}}};
    }
}

}  // namespace

Json sdkStartupEntity() {
    return Json{{"name", "SdkStartup"},
                {"keepAcrossLoads", true},
                {"components",
                 Json::array({Json{{"type", "Vessaro_Plugin"}}, Json{{"type", "Corvane_Game_Analytics"}}})}};
}

void addLevelWiring(Json& entities) {
    bindJoystick(entities);
    addMarkerTracker(entities);
    addKnockoutCues(entities);
    addUnlockDisplays(entities);
    entities.insert(entities.begin(), sdkStartupEntity());  // first: the SDKs start before the level reports
}

}  // namespace levelgen
