#pragma once
// The look every generated screen shares: its palette, type and frames, and the pieces screens are built
// from (labels, framed buttons, coin amounts). Canvases fit a 1080 x 1920 reference into the screen's safe
// area (ef::CanvasScaleMode::FitInSafeArea), so a layout drawn for 1080 x 1920 units holds on every shape
// of screen from 4:3 to 9:21 either way up: a tall phone is 1080 units wide and taller, a tablet or a
// landscape screen 1920 units tall and wider. Every panel keeps what stands on it inside the safe area
// (safeArea()), while its backdrop may cover the whole screen. Elements are anchored to the edge or corner
// they belong to (the pivot at the same fractions, so offsets run inwards from it); nothing is placed at a
// fixed distance from the middle of the screen unless it is a centred panel.

#include <string>

#include <nlohmann/json.hpp>

namespace levelgen::ui {

using Json = nlohmann::ordered_json;

inline constexpr double kReferenceWidth = 1080;   // canvas units: the least width of any safe area
inline constexpr double kReferenceHeight = 1920;  // canvas units: the least height of any safe area
inline constexpr double kMargin = 40;             // from a screen edge to what is anchored to it

// Palette, as colours for scene fields.
Json colour(const char* hex, double alpha = 1.0);
extern const char* const kPrimary;    // green: the way forward (play, next, claim)
extern const char* const kSecondary;  // blue: other choices
extern const char* const kNeutral;    // grey-blue: leaving, later
extern const char* const kDanger;     // red: failure
extern const char* const kInk;        // dark text on light frames, and text outlines
extern const char* const kWhite;

// Fonts (FontLibrary roles).
inline constexpr const char* kTitleFont = "title";
inline constexpr const char* kLabelFont = "label";

// A rect transform anchored at (ax, ay) of the parent with its pivot at the same fractions, its pivot
// (x, y) from there, `width` x `height`.
Json place(double ax, double ay, double x, double y, double width, double height);
// A rect transform filling its parent, inset by `margin` on every side.
Json fill(double margin = 0);
// The component that lays a panel's children out inside the screen's safe area.
Json safeArea();
// The canvas every screen is drawn on (with its rect transform).
Json canvasComponents();

// A text component: white with a dark outline and shadow (`onFrame` false), or ink on a light frame.
Json text(const std::string& caption, int size, const char* font, bool onFrame = false,
          const char* alignment = "MiddleCenter");
// An image showing a nine-sliced frame (ui-button, ui-panel or ui-pill) tinted `tint`.
Json frame(const char* sprite, const Json& tint);
Json button(const Json& tint);  // the button frame
Json panel(const Json& tint);   // the panel frame
Json pill(const Json& tint);    // the bar and counter frame
// An image of a whole sprite.
Json picture(const std::string& sprite, const Json& tint = colour(kWhite));

// An interface entity (layer UI) with its components and children.
Json element(const std::string& name, Json components, Json children = Json::array());
// A label entity.
Json label(const std::string& name, const std::string& caption, int size, const char* font, Json placement,
           bool onFrame = false, const char* alignment = "MiddleCenter");
// The coin icon beside a coin amount.
Json coinIcon(const std::string& name, Json placement);

}  // namespace levelgen::ui
