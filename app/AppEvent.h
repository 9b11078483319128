#pragma once
// What the window tells the application about its life, independent of the window system.

namespace edgefall {

enum class AppEvent {
    FocusLost,       // another window took the keyboard focus
    FocusGained,     // the focus came back
    Minimised,       // the window was iconified or hidden
    Restored,        // the window is visible again
    CloseRequested,  // the window was closed or the system asked the program to end
};

}  // namespace edgefall
