/*
 * Writes the interface canvas, the player instance and the components that run the level as JSON
 * for the level scene. Objects are bound to each other by path strings, so an entity's name and
 * nesting here must match the paths that addLevelFlow() writes; a renamed panel or label needs
 * both changed. addLevelFlow() adds the canvas, collects the paths of each environment's parts
 * into parallel arrays, and then extends the level and camera entities its caller passes in.
 * playerInstance() is separate: its caller places the player in the scene, under the name the
 * bindings use.
 */
#include "tools/levelgen/LevelFlowContent.h"

#include <string>

#include "tools/levelgen/EffectContent.h"
#include "tools/levelgen/InterfaceStyle.h"
#include "tools/levelgen/LevelGenerator.h"

namespace levelgen {

namespace {

using Json = nlohmann::ordered_json;

// Follows from the names given in canvas() and inPlayPanel(); kJoystickPath in the header spells
// out the same prefix and must change with it.
constexpr const char* kInPlay = "/Canvas/InPlay";
// A sprite path, unlike ui::kWhite, which is a colour; both are used below, so the qualifier
// matters.
constexpr const char* kWhite = "textures/white.png";
constexpr double kCameraHeight = 9.0;    // metres above the floor the follower keeps
constexpr double kCameraDistance = 8.0;  // metres behind the player along z

Json vec2(double x, double y) {
    return Json::array({x, y});
}

// A rect transform anchored at (ax, ay) of its parent, at `position` from the anchor, `width` × `height`.
Json rect(double ax, double ay, double x, double y, double width, double height) {
    // Unlike ui::place(), this writes no pivot, so the component's default holds. It is used here
    // for what is placed from the middle of its parent, ui::place() for what hangs from the top
    // edge.
    return Json{{"type", "RectTransform"},
                {"fields",
                 {{"anchorMin", vec2(ax, ay)},
                  {"anchorMax", vec2(ax, ay)},
                  {"anchoredPosition", vec2(x, y)},
                  {"sizeDelta", vec2(width, height)}}}};
}

// A rect transform filling its parent.
Json stretched() {
    // With the anchors on the parent's opposite corners, a size difference of 0 means exactly the
    // parent's size.
    return Json{
        {"type", "RectTransform"},
        {"fields", {{"anchorMin", vec2(0, 0)}, {"anchorMax", vec2(1, 1)}, {"sizeDelta", vec2(0, 0)}}}};
}

// Unlike ui::element(), this writes no layer, writes `active` only when it is false, and leaves
// children for the caller to set.
Json element(const std::string& name, Json components, bool active = true) {
    Json e = Json::object();
    e["name"] = name;
    if (!active) e["active"] = false;
    e["components"] = std::move(components);
    return e;
}

// A HUD label: white with a dark outline, anchored at (ax, ay) with its pivot there.
Json label(const std::string& name, double ax, double ay, double x, double y, const std::string& caption,
           int size, double width = 600) {
    // The box is 24 units taller than the font size: the level title at size 84 is 108 high, so
    // starting 44 below the top edge it ends at 152, clear of the progress segment at 170.
    return ui::label(name, caption, size, ui::kTitleFont, ui::place(ax, ay, x, y, width, size + 24));
}

// A horizontal bar that fills from the left, under the top edge's centre.
Json filledBar(const std::string& name, double x, double y, double w, double h, Json colour, double fill) {
    // The pivot is at the top centre, so `y` gives the bar's upper edge and `h` extends down from
    // it.
    return element(name, Json::array({ui::place(0.5, 1, x, y, w, h), Json{{"type", "Image"},
                                                                          {"fields",
                                                                           {{"sprite", kWhite},
                                                                            {"colour", std::move(colour)},
                                                                            {"type", "Filled"},
                                                                            {"fillMethod", "Horizontal"},
                                                                            {"fillAmount", fill}}}}}));
}

// A panel over the whole screen; what stands on it keeps inside the safe area.
Json panel(const std::string& name, bool active, Json children) {
    // The safe-area component sits on the panel itself, so every panel built here gets it without
    // its caller asking.
    Json p = element(name, Json::array({stretched(), ui::safeArea()}), active);
    p["children"] = std::move(children);
    return p;
}

// The in-play panel: level title, progress segment (bar, three markers and their numbers), fever bar, zone
// banner and combo praise, under the top edge; the coin counter joins it in the top right (CoinContent).
Json inPlayPanel() {
    // The parts below are placed from the middle of this 700 x 120 box. Later children are drawn
    // over earlier ones, so the dark back comes first; at 584 x 30 it shows 12 units past the
    // bar's ends and 6 above and below it.
    Json segment = element("Segment", Json::array({ui::place(0.5, 1, 0, -170, 700, 120)}));
    Json parts = Json::array(
        {element("BarBack",
                 Json::array({rect(0.5, 0.5, 0, 14, 584, 30), ui::pill(ui::colour(ui::kInk, 0.55))})),
         element("Bar", Json::array({rect(0.5, 0.5, 0, 14, 560, 18), Json{{"type", "Image"},
                                                                          {"fields",
                                                                           {{"sprite", kWhite},
                                                                            {"colour", ui::colour("#FFC93C")},
                                                                            {"type", "Filled"},
                                                                            {"fillMethod", "Horizontal"},
                                                                            {"fillAmount", 0}}}}}))});
    for (int i = 0; i < 3; ++i) {
        // Gives -280, 0 and 280: the two ends and the middle of the 560-wide bar. A change to the
        // bar's width must be carried over here.
        const double x = -280 + 280 * i;
        // Markers start with the open sprite; the level flow is handed the done sprite separately,
        // as LevelRoundSprite. The names Marker0 to Marker2 are part of the paths in LevelRounds.
        parts.push_back(
            element("Marker" + std::to_string(i),
                    Json::array({rect(0.5, 0.5, x, 14, 64, 64), ui::picture("textures/segment-open.png")})));
        parts.push_back(ui::label("Number" + std::to_string(i), std::to_string(i + 1), 44, ui::kTitleFont,
                                  rect(0.5, 0.5, x, -40, 100, 60)));
    }
    segment["children"] = std::move(parts);

    // Hidden, and so is each word inside it: to show a word, both this entity and that child have
    // to be activated.
    Json incentive = element("Incentive", Json::array({rect(0.5, 0.5, 0, 300, 900, 140)}), false);
    Json praise = Json::array();
    const char* words[] = {"Good!", "Great!", "Awesome!", "Unstoppable!"};
    // The four words share one spot, so they are meant to show one at a time. They grow with the
    // praise: sizes 80, 88, 96 and 104.
    for (int i = 0; i < 4; ++i) {
        Json text = ui::label("Praise" + std::to_string(i), words[i], 80 + 8 * i, ui::kTitleFont,
                              rect(0.5, 0.5, 0, 0, 900, 130));
        // Component 1 is the text, since ui::label() puts the rect transform first. Only the fill
        // colour changes; the dark outline and shadow stay.
        text["components"][1]["fields"]["colour"] = ui::colour("#FFD34D");
        text["active"] = false;
        praise.push_back(std::move(text));
    }
    incentive["children"] = std::move(praise);

    // Lies inside FeverBack, which is 600 x 44 from 318 below the edge: starting at 328 and 24
    // high, the bar leaves a rim of 10 above and below and 17 at each end.
    Json feverBar = filledBar("FeverBar", 0, -328, 566, 24, ui::colour("#FF7A3D"), 0);
    // The animator starts disabled. It sits on the same entity as the bar's image, which is why
    // the manager's FevarBar and FeverBarAnimator are bound to one path.
    feverBar["components"].push_back(
        Json{{"type", "Animator"},
             {"enabled", false},
             {"fields", {{"controller", "controllers/FeverBar.controller.json"}}}});

    // The banner: a green ribbon with the words on it.
    Json zoneCleared =
        element("ZoneCleared",
                Json::array({rect(0.5, 0.5, 0, 150, 900, 180), ui::button(ui::colour(ui::kPrimary)),
                             ui::text("Zone Cleared", 110, ui::kTitleFont)}),
                false);

    // The stick's area is set by the controls (ControlsContent).
    Json joystick = element("Joystick", Json::array({stretched(), Json{{"type", "Joystick"}}}));
    // The order is the drawing order: the stick lies under everything, the fever bar's back comes
    // just before the bar, and the banner and praise come last so that they cover the rest.
    return panel("InPlay", true,
                 Json::array({std::move(joystick), label("LevelTitle", 0.5, 1, 0, -44, "Level 1", 84, 420),
                              std::move(segment),
                              element("FeverBack", Json::array({ui::place(0.5, 1, 0, -318, 600, 44),
                                                                ui::pill(ui::colour(ui::kInk, 0.55))})),
                              std::move(feverBar), std::move(zoneCleared), std::move(incentive)}));
}

// The result window: on a card, the title, three stars, the percentage and the coin balance.
Json resultPanel() {
    // The card comes first so that the rest is drawn on it. It reaches from 660 above the panel's
    // middle to 580 below, and the texts are in ink (the last argument) because they stand on a
    // light frame.
    Json children = Json::array(
        {element("Card", Json::array({rect(0.5, 0.5, 0, 40, 900, 1240), ui::panel(ui::colour(ui::kWhite))})),
         ui::label("LevelTitle", "Level 1", 96, ui::kTitleFont, rect(0.5, 0.5, 0, 520, 700, 130), true),
         ui::label("Percentage", "0%", 120, ui::kTitleFont, rect(0.5, 0.5, 0, 110, 500, 150), true)});
    for (int i = 0; i < 3; ++i) {
        // The middle star is larger and 20 units higher than its neighbours. With centres 220
        // apart, sides of 200 and 170 leave a gap of 35 between stars.
        const double side = i == 1 ? 200 : 170;
        children.push_back(
            element("Star" + std::to_string(i),
                    Json::array({rect(0.5, 0.5, -220 + 220 * i, i == 1 ? 340 : 320, side, side),
                                 ui::picture("textures/segment-open.png")})));
    }
    // The icon and the amount share this pill, which runs from -240 to 240: the icon takes -222 to
    // -118 and the label -115 to 215, so a wider label would run into the icon.
    children.push_back(element(
        "CoinsBack", Json::array({rect(0.5, 0.5, 0, -70, 480, 140), ui::pill(ui::colour(ui::kInk, 0.1))})));
    children.push_back(ui::coinIcon("CoinIcon", rect(0.5, 0.5, -170, -70, 104, 104)));
    children.push_back(
        ui::label("TotalCoins", "0", 88, ui::kTitleFont, rect(0.5, 0.5, 50, -70, 330, 120), true));
    return panel("Result", false, std::move(children));
}

// An end screen: its title over the dimmed level, or on a card (`cardHeight` > 0) with room for buttons.
Json simplePanel(const std::string& name, const std::string& title, Json extra = Json::array(),
                 double cardHeight = 0, double titleY = 520) {
    // `cardHeight` decides the title's style as well as the card: ink at size 84 on a card,
    // outlined white at 120 without one. The card is centred at 60, so one 800 high ends at 460
    // and the default `titleY` of 520 would put the title above it; such callers pass 360.
    Json children = Json::array();
    if (cardHeight > 0) {
        children.push_back(element("Card", Json::array({rect(0.5, 0.5, 0, 60, 900, cardHeight),
                                                        ui::panel(ui::colour(ui::kWhite))})));
    }
    children.push_back(ui::label("Title", title, cardHeight > 0 ? 84 : 120, ui::kTitleFont,
                                 rect(0.5, 0.5, 0, titleY, 860, 150), cardHeight > 0));
    // `extra` is this function's own copy, so its entries can be moved out; they are drawn over
    // the card and the title.
    for (auto& e : extra) children.push_back(std::move(e));
    return panel(name, false, std::move(children));
}

// The names given here are the path segments that addLevelFlow() binds. Of the six panels only
// InPlay starts active. The two display entities hold nothing but a rect transform and are bound
// as UnlockedPlayer and UnlockedTool.
Json canvas() {
    Json c = element("Canvas", ui::canvasComponents());
    Json skinDisplay = element("SkinDisplay", Json::array({rect(0.5, 0.5, 0, 60, 400, 400)}));
    Json toolDisplay = element("ToolDisplay", Json::array({rect(0.5, 0.5, 0, 60, 400, 400)}));
    c["children"] =
        Json::array({inPlayPanel(), resultPanel(),
                     simplePanel("Failed", "Level Failed",
                                 Json::array({ui::label("LevelTitle", "Level 1", 72, ui::kTitleFont,
                                                        rect(0.5, 0.5, 0, 250, 600, 100), true)}),
                                 800, 360),
                     simplePanel("SkinUnlock", "New Skin", Json::array({std::move(skinDisplay)})),
                     simplePanel("Rate", "Enjoying the game?", Json::array(), 800, 360),
                     simplePanel("ToolUnlock", "New Tool", Json::array({std::move(toolDisplay)}))});
    return c;
}

// One tool's fever look: its glow material (scrolling, "_CutOff" following the meter) and fever material on
// the tool's mesh, and the sparks shown while the meter is full.
Json toolLook(int tool, const std::string& mesh) {
    // The look's own name serves as a path in its fields below. Those paths have no leading slash:
    // they are relative to the player, like the mesh path, and not to the scene.
    const std::string name = "ToolLook" + std::to_string(tool);
    const std::string glow = "materials/ToolGlow" + std::to_string(tool) + ".material.json";
    Json look = Json::object();
    look["name"] = name;
    // The glow material comes first in Mats and is also the one the texture animation scrolls, so
    // both components must be given the same path.
    look["components"] = Json::array({
        Json{{"type", "ToolProperties"},
             {"fields",
              {{"Mats", Json::array({glow, "materials/ToolFever.material.json"})},
               {"_mesh", mesh},
               {"FevarBarsfx", name + "/Sparks"},
               {"_texAnimation", name}}}},
        Json{{"type", "TextureAnimation"}, {"fields", {{"mat", glow}, {"animationSpeed", 0.5}}}},
    });
    // Hidden at first, and placed 1.2 m up and 0.6 m along z from the look's origin.
    look["children"] = Json::array({Json{{"name", "Sparks"},
                                         {"active", false},
                                         {"transform", {{"position", Json::array({0, 1.2, 0.6})}}},
                                         {"components", Json::array({feverAuraEmitter()})}}});
    return look;
}

}  // namespace

// The scene entity refers to the player template and adds two things: the looks as extra children,
// and overrides keyed by the path of the object they change inside the template.
Json playerInstance() {
    // The index is the tool's number and must run in step with the manager's Tools and
    // _toolProperties lists. The second tool's mesh lies one level deeper than the others.
    const char* meshes[] = {"Model1/Tool", "Model2/Tool/FrontTool", "Model3/Tool"};
    Json player = Json::object();
    player["prefab"] = "prefabs/player.prefab.json";
    player["name"] = "Player";
    Json children = Json::array();
    Json overrides = Json::object();
    // "." is the template's root, so the player's rigid body reference points to the player
    // itself, while the stick is found by its scene path.
    overrides["."] =
        Json{{"components", {{"Player", {{"variableJoystick", kJoystickPath}, {"rigid_p1", "."}}}}}};
    for (int t = 0; t < 3; ++t) {
        children.push_back(toolLook(t, meshes[t]));
        const std::string glow = "materials/ToolGlow" + std::to_string(t) + ".material.json";
        // Gives the mesh the same glow material that toolLook() names, so the file name must be
        // built the same way in both places.
        overrides[meshes[t]] = Json{{"components", {{"MeshRenderer", {{"materials", Json::array({glow})}}}}}};
    }
    player["children"] = std::move(children);
    player["overrides"] = std::move(overrides);
    return player;
}

// Changes all three entities in place. The bindings are plain strings, so they may name objects
// that do not exist yet: levelSceneText() adds the player and the environments only after this
// call.
void addLevelFlow(Json& entities, Json& level, Json& camera, const std::vector<int>& enemySkins) {
    entities.push_back(canvas());

    Json environments = Json::array();
    Json starts = Json::array();
    Json spawns = Json::array();
    Json coins = Json::array();
    Json ends = Json::array();
    Json cameraEnds = Json::array();
    Json celebrations = Json::array();
    // Entry e of each list belongs to environment e, so the lists must be filled together and in
    // this order.
    for (int e = 0; e < kEnvironmentCount; ++e) {
        const EnvironmentPaths p = environmentPaths(e);
        environments.push_back(p.environment);
        starts.push_back(p.playerStart);
        // Spawn and coin groups take two entries per environment, one per zone: zone r of
        // environment e is at 2e + r, so environment 3 has entries 6 and 7.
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
    // The keys name the component's fields and must be kept letter for letter, odd spellings
    // included.
    fields["PlayerPosition"] = std::move(starts);
    fields["_enemy"] = "prefabs/enemy.prefab.json";
    fields["_bigenemy"] = "prefabs/enemy_big.prefab.json";
    fields["SpawnPoint"] = std::move(spawns);
    fields["CoinsGroup"] = std::move(coins);
    fields["Environments"] = std::move(environments);
    // Copied as given: entry e is the skin for environment e, like the lists above.
    fields["EnvironmentEnemySkins"] = enemySkins;
    // Listed in the order in which canvas() builds them; keep the two in step.
    fields["Panels"] = Json::array({inPlay, "/Canvas/Result", "/Canvas/Failed", "/Canvas/SkinUnlock",
                                    "/Canvas/Rate", "/Canvas/ToolUnlock"});
    fields["ZoneClearedImg"] = inPlay + "/ZoneCleared";
    fields["PlayerLevelIndicator"] =
        Json::array({inPlay + "/Segment/Number0", inPlay + "/Segment/Number1", inPlay + "/Segment/Number2"});
    // The level title appears on three panels, and each has its own label to be updated.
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
    // The builder is added to `level` further down under this name; the path also relies on the
    // caller having named that entity "Level".
    fields["_localnavmesh"] = "/Level/NavMesh";
    fields["Txt_TotalCoins"] = "/Canvas/Result/TotalCoins";
    fields["UnlockedTool"] = "/Canvas/ToolUnlock/ToolDisplay";
    fields["UnlockedPlayer"] = "/Canvas/SkinUnlock/SkinDisplay";
    // Both fields point to the same entity.
    fields["player"] = "/Player";
    fields["playerScript"] = "/Player";
    fields["_cam"] = "/Main Camera";
    fields["IncentiveText"] = inPlay + "/Incentive";
    // levelSceneText() passes an entity with only a name, so the list is made here; components
    // already present are kept.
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
    // Added disabled, because at load no environment is active yet: they are written inactive, and
    // a mesh built then would have no arena to cover.
    level["children"].push_back(
        element("NavMesh", Json::array({Json{{"type", "NavMeshBuilder"}, {"enabled", false}}})));

    if (!camera.contains("components")) camera["components"] = Json::array();
    // The follower gets the same distance as the starting position below, so the two agree from
    // the first frame.
    camera["components"].push_back(
        Json{{"type", "CameraScript"}, {"fields", {{"player", "/Player"}, {"Distnace", kCameraDistance}}}});
    // Replaces only the position, giving (0, 9, -8); the tilt of 45 degrees set by the caller
    // stays.
    camera["transform"]["position"] = Json::array({0.0, kCameraHeight, -kCameraDistance});
}

}  // namespace levelgen
