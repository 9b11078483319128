#pragma once
// The input buttons that work the interface without a pointer. The runner maps keys and gamepad buttons
// to them (arrows or the D-pad move the focus, Tab steps through it, Enter or the gamepad's south button
// presses the focused button, Escape, Android's back key or the gamepad's Start or east button go back);
// FocusNavigator reads them.

namespace ef::navigation {

inline constexpr const char* kUp = "navigate_up";
inline constexpr const char* kDown = "navigate_down";
inline constexpr const char* kLeft = "navigate_left";
inline constexpr const char* kRight = "navigate_right";
inline constexpr const char* kNext = "navigate_next";          // the next button in reading order
inline constexpr const char* kPrevious = "navigate_previous";  // the previous one
inline constexpr const char* kSubmit = "submit";               // presses the focused button
inline constexpr const char* kBack = "back";                   // the top-most back action

// Every one of them, for code that looks at them all.
inline constexpr const char* kAll[] = {kUp, kDown, kLeft, kRight, kNext, kPrevious, kSubmit, kBack};

}  // namespace ef::navigation
