#pragma once
// The Java activity class of our Android player, and its static field that holds the activity now running.
// Java code that needs a context (plugins) is handed this object.

namespace ef::android {

// Fully qualified name of the player's activity class.
inline constexpr const char* kEngineActivityClass = "net.edgefall.player.EdgefallActivity";
// Its public static field (of the activity's own type) holding the current activity, or null.
inline constexpr const char* kCurrentActivityField = "currentActivity";

}  // namespace ef::android
