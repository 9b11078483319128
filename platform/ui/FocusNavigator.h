#pragma once
// FocusNavigator: the world's module that lets the keyboard and a gamepad work every button. Right after
// input is latched (so also while the application is paused) it reads the navigation buttons
// (NavigationInput.h):
//   - the arrows move the focus to the nearest button that way, Tab and Shift+Tab to the next and the
//     previous one in reading order (top to bottom, left to right), submit presses the focused button;
//   - back calls the top-most back action (BackAction), focus or not.
// The focus reaches the buttons a pointer could press: live, interactable, on screen and not covered by
// anything that catches the pointer (UiInput::pick at their centre), except those whose FocusRule says
// otherwise. It is shown (FocusRing) only while the keys are in use: the first navigation key with no
// focus puts it on the screen's first button (a FocusRule marks it, else the first in reading order)
// without acting, and a button screen that appears while the keys are in use gets it at once. A pointer
// press puts the focus away.

#include <vector>

#include "platform/core/Module.h"
#include "platform/core/Ref.h"
#include "platform/render/Rect.h"

namespace ef {

class BackAction;
class Button;
class FocusRing;

class FocusNavigator : public Module {
public:
    static constexpr ModuleOrder kOrder = ModuleOrder::Focus;
    explicit FocusNavigator(World& world) : Module(world) {}

    // The focused button, or null.
    Button* focused() const;
    // Whether the keys were used last (the focus is shown only then).
    bool usingKeys() const { return usingKeys_; }
    // The buttons the focus can reach now, in reading order.
    std::vector<Button*> reachableButtons() const;
    // Gives the focus to `button` (null: none) and takes the keys as in use.
    void focus(Button* button);

    // The back action that answers back now, or null.
    BackAction* topBackAction() const;

    // Back actions and the ring tell the navigator about themselves.
    void addBackAction(BackAction& action);
    void removeBackAction(BackAction& action);
    void setRing(FocusRing* ring);
    void dropRing(const FocusRing& ring);

    void onInput() override;
    // Places the ring over the focused button, after the frame has moved things about.
    void onRender(float frameSeconds) override;

private:
    bool isReachable(Button& button) const;
    Button* firstOf(const std::vector<Button*>& buttons) const;
    void step(int delta);
    void move(Vec2 direction);

    Ref<Button> focused_;
    bool usingKeys_ = false;
    std::vector<Ref<BackAction>> backActions_;  // in the order they were enabled
    Ref<FocusRing> ring_;
};

}  // namespace ef
