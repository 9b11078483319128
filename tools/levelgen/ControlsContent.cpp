#include "tools/levelgen/ControlsContent.h"

#include <string>
#include <vector>

#include "tools/levelgen/EntityLookup.h"
#include "tools/levelgen/InterfaceStyle.h"
#include "tools/levelgen/LevelFlowContent.h"

namespace levelgen {

namespace {

using Json = nlohmann::ordered_json;
using namespace ui;

constexpr const char* kControls = "/Controls";  // the top-level entity of the pause and the applier
constexpr const char* kSettingsPanel = "/Canvas/Settings";
constexpr const char* kPauseIcon = "\xEF\x81\x8C";  // U+F04C in the icon font: pause
constexpr const char* kCogIcon = "\xEF\x80\x93";    // U+F013: a cog
constexpr double kIconButton = 124;                 // canvas units: the corner buttons' side
constexpr double kRowHeight = 112;                  // canvas units between the settings' rows
// The stick takes presses over the lower part of the safe area, up to this fraction of its height; the
// first level's hints stand above it, between it and the top edge's counters, where no finger lies.
constexpr double kStickAreaTop = 0.6;
constexpr double kHintGap = 30;  // canvas units between the stick's area and the hints
constexpr const char* kFrameTime = "/Canvas/Status/FrameTime";

Json call(const std::string& target, const char* component, const char* operation,
          const Json& argument = nullptr) {
    Json binding = Json{{"target", target}, {"component", component}, {"operation", operation}};
    if (!argument.is_null()) binding["argument"] = argument;
    return binding;
}

Json buttonComponent(Json binding) {
    return Json{{"type", "Button"}, {"fields", {{"onPress", Json::array({std::move(binding)})}}}};
}

Json backAction(Json binding) {
    return Json{{"type", "BackAction"}, {"fields", {{"onBack", Json::array({std::move(binding)})}}}};
}

Json focusRule(bool takesFocus, bool focusedFirst) {
    return Json{{"type", "FocusRule"},
                {"fields", {{"takesFocus", takesFocus}, {"focusedFirst", focusedFirst}}}};
}

// A framed button of `tint` with a caption, calling `binding`; `first` makes it the screen's first focus.
Json captionButton(const std::string& name, Json placement, const char* tint, const std::string& caption,
                   int size, Json binding, bool first = false) {
    Json components =
        Json::array({std::move(placement), button(colour(tint)), buttonComponent(std::move(binding))});
    if (first) components.push_back(focusRule(true, true));
    return element(name, std::move(components),
                   Json::array({label("Label", caption, size, kTitleFont, fill(12))}));
}

// A square corner button showing a pictogram of the icon font.
Json iconButton(const std::string& name, Json placement, const char* icon, Json binding) {
    return element(
        name,
        Json::array({std::move(placement), button(colour(kSecondary)), buttonComponent(std::move(binding))}),
        Json::array({label("Icon", icon, 64, "icons", fill(10))}));
}

// A panel over the whole screen: a dimmed backdrop that also keeps the pointer off what lies beneath. What
// stands on it keeps inside the safe area.
Json modal(const std::string& name, Json extraComponents, Json children) {
    Json components =
        Json::array({fill(), safeArea(),
                     Json{{"type", "Image"},
                          {"fields", {{"sprite", "textures/white.png"}, {"colour", colour(kInk, 0.6)}}}}});
    for (Json& c : extraComponents) components.push_back(std::move(c));
    Json panel = element(name, std::move(components), std::move(children));
    panel["active"] = false;
    return panel;
}

Json card(double y, double width, double height) {
    return element("Card", Json::array({place(0.5, 0.5, 0, y, width, height), ui::panel(colour(kWhite))}));
}

// ---- the settings panel ----

struct SettingRow {
    const char* name;     // entity name
    const char* caption;  // what the row says
    const char* toggle;   // the operation of a row with one button, or null
    const char* stepper;  // the operation of a row with "-" and "+", called with -1 and 1, or null
};

const SettingRow kRows[] = {
    // In the order of SettingsPanel::Row.
    {"Vibration", "Vibration", "ToggleVibration", nullptr},
    {"MasterVolume", "Master volume", nullptr, "ChangeMasterVolume"},
    {"EffectsVolume", "Effects volume", nullptr, "ChangeEffectsVolume"},
    {"MusicVolume", "Music volume", nullptr, "ChangeMusicVolume"},
    {"StickSize", "Stick size", nullptr, "ChangeJoystickSize"},
    {"DeadZone", "Stick dead zone", nullptr, "ChangeJoystickDeadZone"},
    {"CameraShake", "Camera shake", "ToggleCameraShake", nullptr},
    {"Fullscreen", "Full screen", "ToggleFullscreen", nullptr},
    {"FrameCap", "Frame cap", "NextFrameCap", nullptr},
    {"FrameTime", "Show frame time", "ToggleFrameTime", nullptr},
};

// One row: its caption on the left, its value and its buttons on the right. Returns the path of the
// value's label.
Json settingRow(const SettingRow& row, double y, std::string& valuePath) {
    const std::string path = std::string(kSettingsPanel) + "/Rows/" + row.name;
    Json children = Json::array({label("Caption", row.caption, 46, kLabelFont,
                                       place(0.5, 0.5, -190, 0, 500, 90), true, "MiddleLeft")});
    const auto panelCall = [](const char* operation, const Json& argument = nullptr) {
        return call(kSettingsPanel, "SettingsPanel", operation, argument);
    };
    if (row.toggle) {
        Json toggle = element("Value",
                              Json::array({place(0.5, 0.5, 265, 0, 270, 96), button(colour(kSecondary)),
                                           buttonComponent(panelCall(row.toggle))}),
                              Json::array({label("Label", "ON", 50, kTitleFont, fill(8))}));
        children.push_back(std::move(toggle));
        valuePath = path + "/Value/Label";
    } else {
        children.push_back(element("Less",
                                   Json::array({place(0.5, 0.5, 140, 0, 100, 96), button(colour(kSecondary)),
                                                buttonComponent(panelCall(row.stepper, -1))}),
                                   Json::array({label("Label", "\xE2\x88\x92", 64, kTitleFont, fill(8))})));
        children.push_back(label("Value", "100%", 50, kTitleFont, place(0.5, 0.5, 265, 0, 140, 90), true));
        children.push_back(element("More",
                                   Json::array({place(0.5, 0.5, 390, 0, 100, 96), button(colour(kSecondary)),
                                                buttonComponent(panelCall(row.stepper, 1))}),
                                   Json::array({label("Label", "+", 64, kTitleFont, fill(8))})));
        valuePath = path + "/Value";
    }
    return element(row.name, Json::array({place(0.5, 0.5, 0, y, 960, kRowHeight)}), std::move(children));
}

// The settings panel, opening from `covers` (put away while it is open).
Json settingsPanel(const std::string& applier, const std::string& covers) {
    Json rows = Json::array();
    Json values = Json::array();
    double y = 520;
    for (const SettingRow& row : kRows) {
        std::string valuePath;
        rows.push_back(settingRow(row, y, valuePath));
        values.push_back(valuePath);
        y -= kRowHeight;
    }
    const Json hide = call(kSettingsPanel, "SettingsPanel", "Hide");
    Json panel = modal(
        "Settings",
        Json::array(
            {Json{{"type", "SettingsPanel"},
                  {"fields", {{"applier", applier}, {"values", std::move(values)}, {"covers", covers}}}},
             backAction(hide)}),
        Json::array({card(-20, 1000, 1600),
                     label("Title", "SETTINGS", 100, kTitleFont, place(0.5, 0.5, 0, 660, 700, 130), true),
                     element("Rows", Json::array({fill()}), std::move(rows)),
                     captionButton("Done", place(0.5, 0.5, 0, -680, 440, 150), kPrimary, "DONE", 72, hide)}));
    return panel;
}

// ---- pieces both scenes share ----

// The frame the focus ring draws around the focused button; last under the canvas, so drawn over it all.
// It catches no pointer: the button under it stays pressable (and reachable by the focus).
Json focusRing() {
    Json frame = Json{{"type", "Image"},
                      {"fields",
                       {{"sprite", "textures/ui-focus.png"},
                        {"colour", colour("#FFD34D")},
                        {"type", "Sliced"},
                        {"border", Json::array({32, 32, 32, 32})},
                        {"raycastTarget", false}}}};
    return element("FocusRing",
                   Json::array({place(0.5, 0.5, 0, 0, 100, 100),
                                Json{{"type", "FocusRing"}, {"fields", {{"padding", 14}}}}}),
                   Json::array({element("Frame", Json::array({fill(), std::move(frame)}))}));
}

// The frame-time label, under the top-left corner's button, on a layer of its own that keeps it inside the
// safe area over every panel.
Json statusLayer(double y) {
    Json e = label("FrameTime", "", 40, kLabelFont, place(0, 1, kMargin, y, 320, 60), false, "MiddleLeft");
    e["components"].push_back(Json{{"type", "FrameTimeLabel"}});
    e["active"] = false;  // shown by the settings
    Json layer = element("Status", Json::array({fill(), safeArea()}), Json::array({std::move(e)}));
    return layer;
}

void addToCanvas(Json& entities, Json children) {
    Json& canvas = entityAt(entities, "/Canvas");
    for (Json& child : children) canvas["children"].push_back(std::move(child));
}

// ---- the level ----

// The stick: presses anywhere on the lower part of the safe area that no button takes; its base and knob
// appear under the press, follow the drag and fade once it is let go.
void dressJoystick(Json& entities) {
    Json& stick = entityAt(entities, kJoystickPath);
    componentOf(stick, "RectTransform")["fields"] = Json{{"anchorMin", Json::array({0, 0})},
                                                         {"anchorMax", Json::array({1, kStickAreaTop})},
                                                         {"pivot", Json::array({0.5, 0})},
                                                         {"sizeDelta", Json::array({0, 0})}};
    Json& fields = componentOf(stick, "Joystick")["fields"];
    fields["handleRange"] = 110;
    fields["background"] = std::string(kJoystickPath) + "/Base";
    fields["handle"] = std::string(kJoystickPath) + "/Base/Knob";
    fields["floating"] = true;
    fields["fadeSeconds"] = 0.25;
    fields["minimumVertical"] = 0.001;  // keys and a D-pad held sideways steer sideways
    Json knob =
        element("Knob", Json::array({place(0.5, 0.5, 0, 0, 150, 150), picture("textures/stick-knob.png")}));
    knob["components"][0]["fields"]["pivot"] = Json::array({0.5, 0.5});
    Json base = element(
        "Base",
        Json::array({place(0, 0, 0, 0, 320, 320), picture("textures/stick-base.png", colour(kWhite, 0.9))}),
        Json::array({std::move(knob)}));
    base["components"][0]["fields"]["pivot"] = Json::array({0.5, 0.5});
    if (!stick.contains("children")) stick["children"] = Json::array();
    stick["children"].push_back(std::move(base));
}

// A hint's placement: standing `y` units above the top of the stick's area, centred.
Json aboveStick(double y, double width, double height) {
    Json placement = place(0.5, kStickAreaTop, 0, kHintGap + y, width, height);
    placement["fields"]["pivot"] = Json::array({0.5, 0});
    return placement;
}

// The first level's hints, above the stick's area (a finger on the stick never covers them), over the
// in-play panel and under every other. Each has its words for a touch and for the keys.
Json hint() {
    constexpr const char* kMoveByTouch = "Drag to move";
    constexpr const char* kSwingByTouch = "Stand still to swing \xE2\x80\x94\npush them off the edge!";
    Json hand = element("Hand", Json::array({aboveStick(140, 150, 150), picture("textures/hint-hand.png")}));
    // Half the hand's drag (FirstLevelHint::kHandTravel, 260 units) to the left: it sways about the middle.
    hand["components"][0]["fields"]["anchoredPosition"][0] = -130;
    Json move = element("Move", Json::array({fill()}),
                        Json::array({label("Text", kMoveByTouch, 92, kTitleFont, aboveStick(0, 1000, 130)),
                                     std::move(hand)}));
    move["active"] = false;
    Json swing =
        element("Swing", Json::array({fill()}),
                Json::array({label("Text", kSwingByTouch, 72, kTitleFont, aboveStick(0, 1000, 200))}));
    swing["active"] = false;
    Json e = element(
        "Hint",
        Json::array(
            {fill(), safeArea(),
             Json{{"type", "FirstLevelHint"},
                  {"fields",
                   {{"move", "/Canvas/Hint/Move"},
                    {"swing", "/Canvas/Hint/Swing"},
                    {"hand", "/Canvas/Hint/Move/Hand"},
                    {"moveText", "/Canvas/Hint/Move/Text"},
                    {"swingText", "/Canvas/Hint/Swing/Text"},
                    {"moveByTouch", kMoveByTouch},
                    {"moveByKeys", "WASD or arrows to move"},
                    {"swingByTouch", kSwingByTouch},
                    {"swingByKeys", "Stop, or press Space, to swing\n\xE2\x80\x94 push them off the edge!"},
                    {"joystick", kJoystickPath}}}}}),
        Json::array({std::move(move), std::move(swing)}));
    return e;
}

Json pauseOverlay() {
    const auto pause = [](const char* operation) { return call(kControls, "PauseMenu", operation); };
    const double width = 560;
    return modal(
        "Pause", Json::array({backAction(pause("Resume"))}),
        Json::array({card(20, 760, 1040),
                     label("Title", "PAUSED", 110, kTitleFont, place(0.5, 0.5, 0, 400, 600, 140), true),
                     captionButton("Resume", place(0.5, 0.5, 0, 200, width, 160), kPrimary, "RESUME", 80,
                                   pause("Resume"), true),
                     captionButton("Restart", place(0.5, 0.5, 0, 10, width, 150), kSecondary, "RESTART", 70,
                                   pause("Restart")),
                     captionButton("Settings", place(0.5, 0.5, 0, -170, width, 150), kSecondary, "SETTINGS",
                                   70, pause("OpenSettings")),
                     captionButton("Menu", place(0.5, 0.5, 0, -350, width, 150), kNeutral, "MENU", 70,
                                   pause("ToMenu"))}));
}

void addPauseButton(Json& entities) {
    Json& inPlay = entityAt(entities, "/Canvas/InPlay");
    Json button = iconButton("Pause", place(0, 1, kMargin, -kMargin, kIconButton, kIconButton), kPauseIcon,
                             call(kControls, "PauseMenu", "Pause"));
    button["components"].push_back(focusRule(false, false));  // Escape and Start are its keys
    inPlay["children"].push_back(std::move(button));
    inPlay["components"].push_back(backAction(call(kControls, "PauseMenu", "Pause")));
}

// The end screens' way forward takes the focus first.
void markFirstFocus(Json& entities) {
    for (const char* path : {"/Canvas/Result/Next", "/Canvas/Failed/Restart"}) {
        entityAt(entities, path)["components"].push_back(focusRule(true, true));
    }
}

// ---- the menu ----

Json quitPrompt() {
    const auto quit = [](const char* operation) { return call("/Canvas/Quit", "QuitPrompt", operation); };
    return modal(
        "Quit", Json::array({Json{{"type", "QuitPrompt"}}, backAction(quit("Stay"))}),
        Json::array(
            {card(0, 820, 640),
             label("Title", "Leave the game?", 84, kTitleFont, place(0.5, 0.5, 0, 170, 720, 120), true),
             captionButton("Stay", place(0.5, 0.5, 0, -10, 520, 160), kPrimary, "STAY", 80, quit("Stay"),
                           true),
             captionButton("Quit", place(0.5, 0.5, 0, -190, 400, 140), kDanger, "QUIT", 64, quit("Quit"))}));
}

}  // namespace

void addLevelControls(Json& entities) {
    dressJoystick(entities);
    addPauseButton(entities);
    markFirstFocus(entities);
    // The hint lies over the in-play panel and under the end screens; the rest over everything.
    Json& layers = entityAt(entities, "/Canvas")["children"];
    for (auto it = layers.begin(); it != layers.end(); ++it) {
        if (it->value("name", "") == "InPlay") {
            layers.insert(it + 1, hint());
            break;
        }
    }
    addToCanvas(entities, Json::array({pauseOverlay(), settingsPanel(kControls, "/Canvas/Pause"),
                                       statusLayer(-190), focusRing()}));
    entities.push_back(Json{
        {"name", "Controls"},
        {"components",
         Json::array({Json{{"type", "PauseMenu"},
                           {"fields",
                            {{"overlay", "/Canvas/Pause"},
                             {"settingsPanel", kSettingsPanel},
                             {"joystick", kJoystickPath}}}},
                      Json{{"type", "SettingsApplier"},
                           {"fields", {{"joystick", kJoystickPath}, {"frameTimeLabel", kFrameTime}}}}})}});
}

void addMenuControls(Json& entities) {
    Json& home = entityAt(entities, "/Canvas/Home");
    home["children"].push_back(iconButton("Settings", place(0.5, 1, 0, -kMargin, kIconButton, kIconButton),
                                          kCogIcon, call(kSettingsPanel, "SettingsPanel", "Show")));
    home["components"].push_back(backAction(call("/Canvas/Quit", "QuitPrompt", "Show")));
    entityAt(entities, "/Canvas/Home/Play")["components"].push_back(focusRule(true, true));
    entityAt(entities, "/Canvas/SkinPanel")["components"].push_back(
        backAction(call("/Menu", "MainMenu", "FromSkinToHome")));
    addToCanvas(entities, Json::array({quitPrompt(), settingsPanel(kControls, "/Canvas/Home"),
                                       statusLayer(-190), focusRing()}));
    // After the menu's controller, so that the player's frame cap replaces the menu's own rate.
    entities.push_back(Json{
        {"name", "Controls"},
        {"components",
         Json::array({Json{{"type", "SettingsApplier"}, {"fields", {{"frameTimeLabel", kFrameTime}}}}})}});
}

}  // namespace levelgen
