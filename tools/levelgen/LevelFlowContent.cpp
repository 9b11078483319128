#include "tools/levelgen/LevelFlowContent.h"

#include <string>

#include "tools/levelgen/EffectContent.h"
#include "tools/levelgen/LevelGenerator.h"

namespace levelgen {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kInPlay = "/Canvas/InPlay";
constexpr const char* kWhite = "textures/white.png";
constexpr double kCameraHeight = 9.0;    // metres above the floor the follower keeps
constexpr double kCameraDistance = 8.0;  // metres behind the player along z

Json vec2(double x, double y) {
    return Json::array({x, y});
}

// A rect transform anchored at (ax, ay) of its parent, at `position` from the anchor, `width` × `height`.
Json rect(double ax, double ay, double x, double y, double width, double height) {
    return Json{{"type", "RectTransform"},
                {"fields",
                 {{"anchorMin", vec2(ax, ay)},
                  {"anchorMax", vec2(ax, ay)},
                  {"anchoredPosition", vec2(x, y)},
                  {"sizeDelta", vec2(width, height)}}}};
}

// A rect transform filling its parent.
Json stretched() {
    return Json{
        {"type", "RectTransform"},
        {"fields", {{"anchorMin", vec2(0, 0)}, {"anchorMax", vec2(1, 1)}, {"sizeDelta", vec2(0, 0)}}}};
}

Json element(const std::string& name, Json components, bool active = true) {
    Json e = Json::object();
    e["name"] = name;
    if (!active) e["active"] = false;
    e["components"] = std::move(components);
    return e;
}

Json label(const std::string& name, double ax, double ay, double x, double y, const std::string& text,
           int size) {
    return element(
        name, Json::array({rect(ax, ay, x, y, 600, size + 16), Json{{"type", "Text"},
                                                                    {"fields",
                                                                     {{"text", text},
                                                                      {"fontSize", size},
                                                                      {"colour", Json::array({1, 1, 1})},
                                                                      {"alignment", "MiddleCenter"}}}}}));
}

Json image(const std::string& name, double ax, double ay, double x, double y, double w, double h,
           const char* sprite, Json colour) {
    return element(name,
                   Json::array({rect(ax, ay, x, y, w, h),
                                Json{{"type", "Image"},
                                     {"fields", {{"sprite", sprite}, {"colour", std::move(colour)}}}}}));
}

// A horizontal bar that fills from the left.
Json filledBar(const std::string& name, double x, double y, double w, double h, Json colour, double fill) {
    return element(name, Json::array({rect(0.5, 1, x, y, w, h), Json{{"type", "Image"},
                                                                     {"fields",
                                                                      {{"sprite", kWhite},
                                                                       {"colour", std::move(colour)},
                                                                       {"type", "Filled"},
                                                                       {"fillMethod", "Horizontal"},
                                                                       {"fillAmount", fill}}}}}));
}

Json panel(const std::string& name, bool active, Json children) {
    Json p = element(name, Json::array({stretched()}), active);
    p["children"] = std::move(children);
    return p;
}

// The in-play panel: level title, progress segment (bar, three markers and their numbers), fever bar, zone
// banner and combo praise.
Json inPlayPanel() {
    Json segment = element("Segment", Json::array({rect(0.5, 1, 0, -220, 700, 80)}));
    Json parts = Json::array({filledBar("Bar", 0, 0, 560, 18, Json::array({1.0, 0.75, 0.15}), 0)});
    for (int i = 0; i < 3; ++i) {
        const double x = -280 + 280 * i;
        parts.push_back(image("Marker" + std::to_string(i), 0.5, 0.5, x, 0, 64, 64,
                              "textures/segment-open.png", Json::array({1, 1, 1})));
        parts.push_back(label("Number" + std::to_string(i), 0.5, 0.5, x, -60, std::to_string(i + 1), 36));
    }
    segment["children"] = std::move(parts);

    Json incentive = element("Incentive", Json::array({rect(0.5, 0.5, 0, 300, 800, 120)}), false);
    Json praise = Json::array();
    const char* words[] = {"Good!", "Great!", "Awesome!", "Unstoppable!"};
    for (int i = 0; i < 4; ++i) {
        Json text = label("Praise" + std::to_string(i), 0.5, 0.5, 0, 0, words[i], 72 + 8 * i);
        text["active"] = false;
        praise.push_back(std::move(text));
    }
    incentive["children"] = std::move(praise);

    Json feverBar = filledBar("FeverBar", 0, -330, 600, 40, Json::array({1.0, 0.35, 0.1}), 0);
    feverBar["components"].push_back(
        Json{{"type", "Animator"},
             {"enabled", false},
             {"fields", {{"controller", "controllers/FeverBar.controller.json"}}}});

    Json zoneCleared = label("ZoneCleared", 0.5, 0.5, 0, 150, "Zone Cleared", 80);
    zoneCleared["active"] = false;

    return panel("InPlay", true,
                 Json::array({label("LevelTitle", 0.5, 1, 0, -120, "Level 1", 64), std::move(segment),
                              filledBar("FeverBack", 0, -330, 600, 40, Json::array({0.15, 0.15, 0.2}), 1),
                              std::move(feverBar), std::move(zoneCleared), std::move(incentive)}));
}

// The result window: title, percentage, three stars and the coin balance.
Json resultPanel() {
    Json children = Json::array({label("LevelTitle", 0.5, 1, 0, -300, "Level 1", 64),
                                 label("Percentage", 0.5, 0.5, 0, 200, "0%", 96)});
    for (int i = 0; i < 3; ++i) {
        children.push_back(image("Star" + std::to_string(i), 0.5, 0.5, -200 + 200 * i, 0, 160, 160,
                                 "textures/segment-open.png", Json::array({1, 1, 1})));
    }
    children.push_back(label("TotalCoins", 0.5, 0.5, 0, -200, "0", 64));
    return panel("Result", false, std::move(children));
}

Json simplePanel(const std::string& name, const std::string& title, Json extra = Json::array()) {
    Json children = Json::array({label("Title", 0.5, 0.5, 0, 300, title, 72)});
    for (auto& e : extra) children.push_back(std::move(e));
    return panel(name, false, std::move(children));
}

Json canvas() {
    Json c = element("Canvas", Json::array({Json{{"type", "Canvas"},
                                                 {"fields",
                                                  {{"scaleMode", "ScaleWithScreenSize"},
                                                   {"referenceResolution", vec2(1080, 1920)},
                                                   {"matchWidthOrHeight", 0.5}}}},
                                            stretched()}));
    Json skinDisplay = element("SkinDisplay", Json::array({rect(0.5, 0.5, 0, 0, 400, 400)}));
    Json toolDisplay = element("ToolDisplay", Json::array({rect(0.5, 0.5, 0, 0, 400, 400)}));
    Json joystick =
        element("Joystick", Json::array({rect(0.5, 0, 0, 360, 1080, 720), Json{{"type", "Joystick"}}}));
    c["children"] = Json::array(
        {inPlayPanel(), resultPanel(),
         simplePanel("Failed", "Level Failed",
                     Json::array({label("LevelTitle", 0.5, 1, 0, -300, "Level 1", 64)})),
         simplePanel("SkinUnlock", "New Skin", Json::array({std::move(skinDisplay)})),
         simplePanel("Rate", "Enjoying the game?"),
         simplePanel("ToolUnlock", "New Tool", Json::array({std::move(toolDisplay)})), std::move(joystick)});
    return c;
}

// One tool's fever look: its glow material (scrolling, "_CutOff" following the meter) and fever material on
// the tool's mesh, and the sparks shown while the meter is full.
Json toolLook(int tool, const std::string& mesh) {
    const std::string name = "ToolLook" + std::to_string(tool);
    const std::string glow = "materials/ToolGlow" + std::to_string(tool) + ".material.json";
    Json look = Json::object();
    look["name"] = name;
    look["components"] = Json::array({
        Json{{"type", "ToolProperties"},
             {"fields",
              {{"Mats", Json::array({glow, "materials/ToolFever.material.json"})},
               {"_mesh", mesh},
               {"FevarBarsfx", name + "/Sparks"},
               {"_texAnimation", name}}}},
        Json{{"type", "TextureAnimation"}, {"fields", {{"mat", glow}, {"animationSpeed", 0.5}}}},
    });
    look["children"] = Json::array({Json{{"name", "Sparks"},
                                         {"active", false},
                                         {"transform", {{"position", Json::array({0, 1.2, 0.6})}}},
                                         {"components", Json::array({feverAuraEmitter()})}}});
    return look;
}

}  // namespace

Json playerInstance() {
    const char* meshes[] = {"Model1/Tool", "Model2/Tool/FrontTool", "Model3/Tool"};
    Json player = Json::object();
    player["prefab"] = "prefabs/player.prefab.json";
    player["name"] = "Player";
    Json children = Json::array();
    Json overrides = Json::object();
    overrides["."] =
        Json{{"components", {{"Player", {{"variableJoystick", "/Canvas/Joystick"}, {"rigid_p1", "."}}}}}};
    for (int t = 0; t < 3; ++t) {
        children.push_back(toolLook(t, meshes[t]));
        const std::string glow = "materials/ToolGlow" + std::to_string(t) + ".material.json";
        overrides[meshes[t]] = Json{{"components", {{"MeshRenderer", {{"materials", Json::array({glow})}}}}}};
    }
    player["children"] = std::move(children);
    player["overrides"] = std::move(overrides);
    return player;
}

void addLevelFlow(Json& entities, Json& level, Json& camera) {
    entities.push_back(canvas());

    Json environments = Json::array();
    Json starts = Json::array();
    Json spawns = Json::array();
    Json coins = Json::array();
    Json ends = Json::array();
    Json cameraEnds = Json::array();
    Json celebrations = Json::array();
    for (int e = 0; e < kEnvironmentCount; ++e) {
        const EnvironmentPaths p = environmentPaths(e);
        environments.push_back(p.environment);
        starts.push_back(p.playerStart);
        spawns.push_back(p.spawnGroup[0]);
        spawns.push_back(p.spawnGroup[1]);
        coins.push_back(p.coinGroup[0]);
        coins.push_back(p.coinGroup[1]);
        ends.push_back(p.playerEnd);
        cameraEnds.push_back(p.cameraEnd);
        celebrations.push_back(p.celebration);
    }

    const std::string inPlay = kInPlay;
    Json fields = Json::object();
    fields["PlayerPosition"] = std::move(starts);
    fields["_enemy"] = "prefabs/enemy.prefab.json";
    fields["_bigenemy"] = "prefabs/enemy_big.prefab.json";
    fields["SpawnPoint"] = std::move(spawns);
    fields["CoinsGroup"] = std::move(coins);
    fields["Environments"] = std::move(environments);
    fields["Panels"] = Json::array({inPlay, "/Canvas/Result", "/Canvas/Failed", "/Canvas/SkinUnlock",
                                    "/Canvas/Rate", "/Canvas/ToolUnlock"});
    fields["ZoneClearedImg"] = inPlay + "/ZoneCleared";
    fields["PlayerLevelIndicator"] =
        Json::array({inPlay + "/Segment/Number0", inPlay + "/Segment/Number1", inPlay + "/Segment/Number2"});
    fields["Txt_LevelIndicator"] =
        Json::array({inPlay + "/LevelTitle", "/Canvas/Result/LevelTitle", "/Canvas/Failed/LevelTitle"});
    fields["ProgressBg"] = inPlay + "/Segment/Bar";
    fields["LevelRounds"] =
        Json::array({inPlay + "/Segment/Marker0", inPlay + "/Segment/Marker1", inPlay + "/Segment/Marker2"});
    fields["LevelRoundSprite"] = "textures/segment-done.png";
    fields["PlayerLastPosition"] = std::move(ends);
    fields["ConfeetinEffect"] = std::move(celebrations);
    fields["PlayerLastCampositon"] = std::move(cameraEnds);
    fields["Txt_Perentage"] = "/Canvas/Result/Percentage";
    fields["RatingStar"] =
        Json::array({"/Canvas/Result/Star0", "/Canvas/Result/Star1", "/Canvas/Result/Star2"});
    fields["_localnavmesh"] = "/Level/NavMesh";
    fields["Txt_TotalCoins"] = "/Canvas/Result/TotalCoins";
    fields["UnlockedTool"] = "/Canvas/ToolUnlock/ToolDisplay";
    fields["UnlockedPlayer"] = "/Canvas/SkinUnlock/SkinDisplay";
    fields["player"] = "/Player";
    fields["playerScript"] = "/Player";
    fields["_cam"] = "/Main Camera";
    fields["IncentiveText"] = inPlay + "/Incentive";
    if (!level.contains("components")) level["components"] = Json::array();
    // The manager first: its creation activates the player and the carried tool.
    level["components"].push_back(Json{
        {"type", "GameManager"},
        {"fields",
         {{"playerScript", "/Player"},
          {"FevarBar", inPlay + "/FeverBar"},
          {"FeverBarAnimator", inPlay + "/FeverBar"},
          {"_toolProperties", Json::array({"/Player/ToolLook0", "/Player/ToolLook1", "/Player/ToolLook2"})},
          {"Tools", Json::array({"/Player/Model1", "/Player/Model2", "/Player/Model3"})}}}});
    level["components"].push_back(Json{{"type", "GamePlay"}, {"fields", std::move(fields)}});

    // Built when the level flow enables it, from the environment on show.
    if (!level.contains("children")) level["children"] = Json::array();
    level["children"].push_back(
        element("NavMesh", Json::array({Json{{"type", "NavMeshBuilder"}, {"enabled", false}}})));

    if (!camera.contains("components")) camera["components"] = Json::array();
    camera["components"].push_back(
        Json{{"type", "CameraScript"}, {"fields", {{"player", "/Player"}, {"Distnace", kCameraDistance}}}});
    camera["transform"]["position"] = Json::array({0.0, kCameraHeight, -kCameraDistance});
}

}  // namespace levelgen
