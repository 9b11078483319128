#include "tools/levelgen/EndContent.h"

#include <string>

#include "tools/levelgen/EntityLookup.h"
#include "tools/levelgen/InterfaceStyle.h"
#include "tools/levelgen/LevelGenerator.h"

namespace levelgen {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kLevelFlow = "/Level";
constexpr const char* kStarSprite = "textures/star.png";
constexpr const char* kWhite = "textures/white.png";

Json vec2(double x, double y) {
    return Json::array({x, y});
}

// A rect transform anchored at the centre of its parent, at (x, y) canvas units from it.
Json centred(double x, double y, double width, double height) {
    return Json{{"type", "RectTransform"},
                {"fields",
                 {{"anchorMin", vec2(0.5, 0.5)},
                  {"anchorMax", vec2(0.5, 0.5)},
                  {"anchoredPosition", vec2(x, y)},
                  {"sizeDelta", vec2(width, height)}}}};
}

// A button calling the level flow's `operation` (with `argument` when given), labelled `caption`, centred
// `y` units above the middle of the screen; main buttons are taller than the ways out.
Json button(const std::string& name, double y, double width, const std::string& caption,
            const char* operation, const char* colour, const Json& argument = nullptr) {
    Json binding = Json{{"target", kLevelFlow}, {"component", "GamePlay"}, {"operation", operation}};
    if (!argument.is_null()) binding["argument"] = argument;
    const bool main = width > 400;
    return ui::element(
        name,
        Json::array({centred(0, y, width, main ? 170 : 140), ui::button(ui::colour(colour)),
                     Json{{"type", "Button"}, {"fields", {{"onPress", Json::array({binding})}}}}}),
        Json::array({ui::label("Label", caption, main ? 80 : 64, ui::kTitleFont, ui::fill(12))}));
}

// A dimmed backdrop behind an end screen, over the whole screen. (The stick goes with the in-play panel.)
void addBackdrop(Json& panel) {
    componentOf(panel, "Image")["fields"] = Json{{"sprite", kWhite}, {"colour", ui::colour(ui::kInk, 0.6)}};
}

void addChildren(Json& entity, Json children) {
    if (!entity.contains("children")) entity["children"] = Json::array();
    for (Json& child : children) entity["children"].push_back(std::move(child));
}

// The result window's stars fill along their width over a dim star each.
void makeStarsFill(Json& entities) {
    Json& result = entityAt(entities, "/Canvas/Result");
    Json& children = result["children"];
    for (int i = 0; i < 3; ++i) {
        Json& star = entityAt(entities, "/Canvas/Result/Star" + std::to_string(i));
        componentOf(star, "Image")["fields"] = Json{{"sprite", kStarSprite},
                                                    {"colour", ui::colour("#FFC93C")},
                                                    {"type", "Filled"},
                                                    {"fillMethod", "Horizontal"},
                                                    {"fillAmount", 0}};
        Json back = Json::object();
        back["name"] = "StarBack" + std::to_string(i);
        back["components"] =
            Json::array({star["components"][0],  // the star's own placement
                         Json{{"type", "Image"},
                              {"fields", {{"sprite", kStarSprite}, {"colour", ui::colour("#D5DAE2")}}}}});
        // Drawn first, so the filled star covers it.
        for (auto it = children.begin(); it != children.end(); ++it) {
            if (it->value("name", "") == star["name"]) {
                children.insert(it, std::move(back));
                break;
            }
        }
    }
}

void addEndScreens(Json& entities) {
    for (const char* name :
         {"/Canvas/Result", "/Canvas/Failed", "/Canvas/SkinUnlock", "/Canvas/Rate", "/Canvas/ToolUnlock"}) {
        addBackdrop(entityAt(entities, name));
    }
    makeStarsFill(entities);
    addChildren(entityAt(entities, "/Canvas/Result"),
                Json::array({button("Next", -300, 560, "NEXT", "NextLevel", ui::kPrimary),
                             button("Menu", -480, 400, "MENU", "MainMenu", ui::kNeutral)}));
    addChildren(entityAt(entities, "/Canvas/Failed"),
                Json::array({button("Restart", 60, 600, "TRY AGAIN", "RestartLevel", ui::kPrimary),
                             button("Menu", -150, 400, "MENU", "MainMenu", ui::kNeutral)}));
    addChildren(entityAt(entities, "/Canvas/SkinUnlock"),
                Json::array({button("Claim", -420, 560, "CLAIM", "ClaimButton", ui::kPrimary)}));
    addChildren(entityAt(entities, "/Canvas/ToolUnlock"),
                Json::array({button("Claim", -420, 560, "CLAIM", "ClaimTool", ui::kPrimary)}));
    addChildren(entityAt(entities, "/Canvas/Rate"),
                Json::array({button("RateNow", 190, 600, "RATE NOW", "RatingApp1", ui::kPrimary, 0),
                             button("Never", 0, 600, "NO, THANKS", "RatingApp1", ui::kSecondary, 1),
                             button("Later", -190, 400, "LATER", "CloseRatingWindow", ui::kNeutral)}));
}

// Every environment: the solid floor far below and the trigger walls knock out what reaches them, the
// finish completes the level.
void addKnockOutHandlers(Json& entities) {
    for (int e = 0; e < kEnvironmentCount; ++e) {
        const EnvironmentPaths paths = environmentPaths(e);
        Json& bounds = entityAt(entities, paths.environment + "/OutOfBounds");
        for (Json& volume : bounds["children"]) {
            bool trigger = false;
            for (const Json& c : volume["components"]) {
                if (c.value("type", "") == "BoxCollider" && c.contains("fields"))
                    trigger = c["fields"].value("isTrigger", false);
            }
            componentOf(volume, trigger ? "OutColiderWall" : "OutCollider");
        }
        componentOf(entityAt(entities, paths.finish), "LevelComplete");
    }
}

void addLevelFlowFields(Json& entities) {
    Json& fields = componentOf(entityAt(entities, kLevelFlow), "GamePlay")["fields"];
    fields["ZombiePieces"] = "prefabs/debris.prefab.json";
    fields["bigZombiePieces"] = "prefabs/debris_big.prefab.json";
    // Each praise text rises once, as it is first shown.
    const std::string incentive = fields.value("IncentiveText", std::string("/Canvas/InPlay/Incentive"));
    for (int i = 0; i < 4; ++i)
        componentOf(entityAt(entities, incentive + "/Praise" + std::to_string(i)), "txtComboAnim");
    // The debris pieces (on their own layer) fall through each other: a burst costs one contact per piece.
    Json& rule = componentOf(entityAt(entities, kLevelFlow), "LayerCollisionRule");
    rule["fields"] = Json{{"layers", Json::array({"Debris"})}, {"with", Json::array({"Debris"})}};
}

}  // namespace

void addEndContent(Json& entities) {
    addKnockOutHandlers(entities);
    addLevelFlowFields(entities);
    addEndScreens(entities);
}

}  // namespace levelgen
