/*
 * Builds the JSON pieces that generated interface screens are put together from: rect transforms,
 * texts, tinted images and the entities that hold them. The functions keep no state, and each
 * returns a new value for the caller to nest. Small builders feed larger ones: a label is an
 * element made of a placement and a text, and the three frames differ only in the sprite name they
 * hand to frame().
 */
#include "tools/levelgen/InterfaceStyle.h"

#include <cmath>
#include <cstdlib>

namespace levelgen::ui {

namespace {

constexpr double kOutline = 4;        // canvas units: 2 pixels on a 540 x 960 screen
constexpr double kShadowDrop = 5;     // canvas units below the text
constexpr double kShadowAlpha = 0.6;  // of black
// Borders of the generated frames (texgen's InterfaceArt), sprite pixels.
constexpr double kButtonBorder = 32;
constexpr double kPanelBorder = 36;
constexpr double kPillBorder = 16;

// Keeps three decimals, so that 46/255 is written as 0.18 and not 0.18039...
double rounded(double v) {
    return std::round(v * 1000.0) / 1000.0;
}

Json vec2(double x, double y) {
    return Json::array({x, y});
}

}  // namespace

const char* const kPrimary = "#2ECC71";
const char* const kSecondary = "#3A8DFF";
const char* const kNeutral = "#5B6573";
const char* const kDanger = "#E74C3C";
const char* const kInk = "#1E2230";
const char* const kWhite = "#FFFFFF";

// Reads the channels at fixed offsets 1, 3 and 5, so `hex` must be a '#' and six hex digits:
// "#2ECC71" gives 0.18, 0.8, 0.443. Alpha is appended only below 1, so an opaque colour has three
// numbers.
Json colour(const char* hex, double alpha) {
    const auto channel = [hex](int at) {
        // The closing zero makes strtol stop after this channel's two digits.
        const char digits[3] = {hex[at], hex[at + 1], 0};
        return rounded(static_cast<double>(std::strtol(digits, nullptr, 16)) / 255.0);
    };
    Json c = Json::array({channel(1), channel(3), channel(5)});
    if (alpha < 1.0) c.push_back(alpha);
    return c;
}

// Both anchors are the same point, so sizeDelta is the size itself. With (0.5, 1) and y = -170 the
// element's top centre lies 170 units below the parent's top edge.
Json place(double ax, double ay, double x, double y, double width, double height) {
    return Json{{"type", "RectTransform"},
                {"fields",
                 {{"anchorMin", vec2(ax, ay)},
                  {"anchorMax", vec2(ax, ay)},
                  {"pivot", vec2(ax, ay)},
                  {"anchoredPosition", vec2(x, y)},
                  {"sizeDelta", vec2(width, height)}}}};
}

// The anchors span the parent, so sizeDelta is a difference from its size: a margin of 40 gives
// -80, 40 for each side.
Json fill(double margin) {
    return Json{{"type", "RectTransform"},
                {"fields",
                 {{"anchorMin", vec2(0, 0)},
                  {"anchorMax", vec2(1, 1)},
                  {"sizeDelta", vec2(-2 * margin, -2 * margin)}}}};
}

Json safeArea() {
    return Json{{"type", "SafeArea"}};
}

Json canvasComponents() {
    return Json::array({Json{{"type", "Canvas"},
                             {"fields",
                              {{"scaleMode", "FitInSafeArea"},
                               {"referenceResolution", vec2(kReferenceWidth, kReferenceHeight)}}}},
                        fill()});
}

Json text(const std::string& caption, int size, const char* font, bool onFrame, const char* alignment) {
    Json fields = Json::object();
    fields["text"] = caption;
    fields["fontSize"] = size;
    fields["font"] = font;
    fields["alignment"] = alignment;
    if (onFrame) {
        fields["colour"] = colour(kInk);
    } else {
        fields["colour"] = colour(kWhite);
        fields["outlineColour"] = colour(kInk);
        fields["outlineWidth"] = kOutline;
        fields["shadowColour"] = Json::array({0, 0, 0, kShadowAlpha});
        fields["shadowOffset"] = vec2(0, -kShadowDrop);
    }
    return Json{{"type", "Text"}, {"fields", std::move(fields)}};
}

// The border goes by the sprite's name, and a name that is neither the button nor the panel gets
// the pill's 16, so a new frame with another border needs its own case here. Comparing as
// std::string compares the letters, not the pointers.
Json frame(const char* sprite, const Json& tint) {
    const std::string path = std::string("textures/") + sprite + ".png";
    const double border = std::string(sprite) == "ui-button"  ? kButtonBorder
                          : std::string(sprite) == "ui-panel" ? kPanelBorder
                                                              : kPillBorder;
    return Json{{"type", "Image"},
                {"fields",
                 {{"sprite", path},
                  {"colour", tint},
                  {"type", "Sliced"},
                  {"border", Json::array({border, border, border, border})}}}};
}

Json button(const Json& tint) {
    return frame("ui-button", tint);
}
Json panel(const Json& tint) {
    return frame("ui-panel", tint);
}
Json pill(const Json& tint) {
    return frame("ui-pill", tint);
}

Json picture(const std::string& sprite, const Json& tint) {
    return Json{{"type", "Image"},
                {"fields", {{"sprite", sprite}, {"colour", tint}, {"raycastTarget", false}}}};
}

Json element(const std::string& name, Json components, Json children) {
    Json e = Json::object();
    e["name"] = name;
    e["layer"] = "UI";
    e["components"] = std::move(components);
    if (!children.empty()) e["children"] = std::move(children);
    return e;
}

Json label(const std::string& name, const std::string& caption, int size, const char* font, Json placement,
           bool onFrame, const char* alignment) {
    // The placement comes first and the text second; inPlayPanel() relies on this order when it
    // recolours a label through components[1].
    return element(name, Json::array({std::move(placement), text(caption, size, font, onFrame, alignment)}));
}

Json coinIcon(const std::string& name, Json placement) {
    return element(name, Json::array({std::move(placement), picture("textures/coin.png")}));
}

}  // namespace levelgen::ui
