/*
 * Turns SDL's stream of events into one input snapshot per frame. handle() folds events into
 * lasting state (pointer, direction flags, held buttons, open gamepads) and into one-frame marks
 * for presses, releases and taps; takeState() copies both, then clears only the marks, so a press
 * and release between two frames is still seen. Buttons are kept by name with the set of sources
 * holding them, so keyboard and gamepad can share one. Stick positions are the exception: they are
 * polled when the snapshot is made. Application events such as closing or losing focus are
 * translated separately, without touching this state.
 */
#include "app/desktop/SdlInput.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>

#include "platform/core/FloatMath.h"
#include "platform/ui/NavigationInput.h"

namespace edgefall {

namespace {

constexpr float kStickDeadZone = 0.2f;  // fraction of the stick's travel ignored around the centre
constexpr const char* kStrikeButton = "strike";

// Shorter vectors pass unchanged, so a half-pushed stick stays half; (1, 1) has length 1.41 and
// becomes about (0.71, 0.71).
ef::Vec2 clampToUnitCircle(ef::Vec2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 1.0f ? v / length : v;
}

// Window coordinates (top-left origin) to drawable pixels with the origin at the bottom left.
ef::Vec2 toPixels(float x, float y, WindowSize window, WindowSize drawable) {
    // On high-density screens the two sizes differ: with an 800x600 window and a 1600x1200
    // drawable, the point (100, 50) becomes (200, 1100). A zero window size falls back to a scale
    // of 1 instead of dividing by zero.
    const float sx =
        window.width > 0 ? static_cast<float>(drawable.width) / static_cast<float>(window.width) : 1.0f;
    const float sy =
        window.height > 0 ? static_cast<float>(drawable.height) / static_cast<float>(window.height) : 1.0f;
    return {x * sx, static_cast<float>(drawable.height) - y * sy};
}

// Four direction buttons as axes: ±1 each way, diagonals no faster than straight lines.
ef::Vec2 digitalAxes(bool left, bool right, bool down, bool up) {
    // Opposite directions held together cancel to 0.
    const auto axis = [](bool negative, bool positive) {
        return static_cast<float>(static_cast<int>(positive) - static_cast<int>(negative));
    };
    return clampToUnitCircle({axis(left, right), axis(down, up)});
}

}  // namespace

std::optional<AppEvent> appEventOf(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            return AppEvent::CloseRequested;
        case SDL_APP_WILLENTERBACKGROUND:
            return AppEvent::Minimised;
        case SDL_APP_DIDENTERFOREGROUND:
            return AppEvent::Restored;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    return AppEvent::FocusLost;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    return AppEvent::FocusGained;
                // Hiding counts as minimising, and showing as restoring.
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    return AppEvent::Minimised;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    return AppEvent::Restored;
                case SDL_WINDOWEVENT_CLOSE:
                    return AppEvent::CloseRequested;
                default:
                    return std::nullopt;
            }
        default:
            return std::nullopt;
    }
}

SdlInput::~SdlInput() {
    // The map owns the handles that handle() opened and that no removal event has closed.
    for (auto& [id, pad] : gamepads_) SDL_GameControllerClose(pad);
}

RunnerCommand SdlInput::handle(const SDL_Event& event, WindowSize windowSize, WindowSize drawable) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as finger events too
            pointer_ = toPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y),
                                windowSize, drawable);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also makes mouse events out of touches; they are dropped here too, or one touch
            // would press twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            mouseHeld_ = event.type == SDL_MOUSEBUTTONDOWN;
            pointer_ = toPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y),
                                windowSize, drawable);
            mouseHeld_ ? pointerDown() : pointerUp();
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The first finger down is the pointer until it lifts; others are ignored.
            const bool first = event.type == SDL_FINGERDOWN && !primaryFinger_;
            // Claimed before the check below, so the new pointer finger passes it while a second
            // finger, whose id differs, is dropped.
            if (first) primaryFinger_ = event.tfinger.fingerId;
            if (!primaryFinger_ || *primaryFinger_ != event.tfinger.fingerId) break;
            // SDL gives finger positions as fractions from the top left: (0.5, 0.25) on a
            // 1080x1920 drawable becomes (540, 1440).
            pointer_ = {event.tfinger.x * static_cast<float>(drawable.width),
                        (1.0f - event.tfinger.y) * static_cast<float>(drawable.height)};
            if (first) pointerDown();
            // The position was updated first, so the release is reported where the finger lifted.
            if (event.type == SDL_FINGERUP) {
                primaryFinger_.reset();
                pointerUp();
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            const SDL_Keycode key = event.key.keysym.sym;
            // Key repeats are left out, or holding F11 would keep flipping the window. Returning
            // early also keeps the Enter of Alt+Enter from counting as a submit.
            if (down && event.key.repeat == 0 &&
                (key == SDLK_F11 || (key == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0)))
                return RunnerCommand::ToggleFullscreen;
            keyEvent(key, event.key.keysym.mod, down, event.key.repeat != 0);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            gamepadButtonEvent(event.cbutton.which, event.cbutton.button,
                               event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is a device index, but in the later button and removal
            // events it is the instance id, so the map is keyed by the instance id.
            if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                // A second added event for a pad already held replaces the handle, closing the
                // earlier one so that opens and closes stay balanced.
                if (gamepads_.contains(id)) SDL_GameControllerClose(gamepads_[id]);
                gamepads_[id] = pad;
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (const auto it = gamepads_.find(event.cdevice.which); it != gamepads_.end()) {
                SDL_GameControllerClose(it->second);
                gamepads_.erase(it);
            }
            break;
        default:
            break;
    }
    return RunnerCommand::None;
}

void SdlInput::pointerDown() {
    pointerWentDown_ = true;
}

void SdlInput::pointerUp() {
    pointerWentUp_ = true;
}

// The button stays held until its last source lets go: with Space and a gamepad's A both down,
// releasing Space leaves the strike held.
void SdlInput::buttonEvent(const char* name, std::int64_t source, bool down, bool repeat) {
    std::set<std::int64_t>& sources = held_[name];
    if (down) {
        // A source taps when it first goes down; a key repeat taps again although the source is
        // already held.
        if (repeat || sources.insert(source).second) tapped_.insert(name);
    } else {
        sources.erase(source);
    }
}

namespace {

// The input button a key stands for (null: none), and whether holding it steps the focus again.
struct KeyMeaning {
    const char* name = nullptr;
    bool repeats = false;
};

KeyMeaning meaningOf(std::int32_t key, bool shifted) {
    switch (key) {
        case SDLK_SPACE:
            return {kStrikeButton, false};
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return {ef::navigation::kSubmit, false};
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return {ef::navigation::kBack, false};
        case SDLK_UP:
            return {ef::navigation::kUp, true};
        case SDLK_DOWN:
            return {ef::navigation::kDown, true};
        case SDLK_LEFT:
            return {ef::navigation::kLeft, true};
        case SDLK_RIGHT:
            return {ef::navigation::kRight, true};
        case SDLK_TAB:
            return {shifted ? ef::navigation::kPrevious : ef::navigation::kNext, true};
        default:
            return {};
    }
}

}  // namespace

void SdlInput::keyEvent(std::int32_t key, std::uint16_t modifiers, bool down, bool repeat) {
    // The direction flags are set before the lookup because W, A, S and D stand for no button and
    // return below. The arrows do both: they move the player and step the focus.
    if (key == SDLK_a || key == SDLK_LEFT) left_ = down;
    if (key == SDLK_d || key == SDLK_RIGHT) right_ = down;
    if (key == SDLK_w || key == SDLK_UP) up_ = down;
    if (key == SDLK_s || key == SDLK_DOWN) down_ = down;
    const KeyMeaning meaning = meaningOf(key, (modifiers & KMOD_SHIFT) != 0);
    // Only the focus keys act on repeats, so holding Space gives a single strike tap.
    if (!meaning.name || (repeat && !meaning.repeats)) return;
    if (key == SDLK_TAB && !down) {  // let go of whichever Tab held, with or without Shift
        buttonEvent(ef::navigation::kNext, key, false);
        buttonEvent(ef::navigation::kPrevious, key, false);
        return;
    }
    buttonEvent(meaning.name, key, down, repeat);
}

void SdlInput::gamepadButtonEvent(std::int32_t pad, int button, bool down) {
    // Pad id in the high 32 bits, button in the low ones: pad 1 with button 3 gives 0x100000003.
    // The same button on two pads thus counts as two sources.
    const std::int64_t source = (static_cast<std::int64_t>(pad) << 32) | static_cast<std::uint32_t>(button);
    // The D-pad is also the move axes.
    bool* direction = nullptr;
    const char* name = nullptr;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            // A is both strike and submit: the strike is recorded here, the submit by the common
            // call at the end.
            buttonEvent(kStrikeButton, source, down);
            name = ef::navigation::kSubmit;
            break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START:
            name = ef::navigation::kBack;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            direction = &padUp_;
            name = ef::navigation::kUp;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            direction = &padDown_;
            name = ef::navigation::kDown;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            direction = &padLeft_;
            name = ef::navigation::kLeft;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            direction = &padRight_;
            name = ef::navigation::kRight;
            break;
        default:
            return;
    }
    if (direction) *direction = down;
    buttonEvent(name, source, down);
}

ef::Vec2 SdlInput::keyboardAxes() const {
    return digitalAxes(left_, right_, down_, up_);
}

// With several pads the stick pushed furthest wins; the D-pad counts only when that stick is
// inside the dead zone.
ef::Vec2 SdlInput::gamepadAxes() const {
    ef::Vec2 strongest{0.0f};
    for (const auto& entry : gamepads_) {
        SDL_GameController* pad = entry.second;  // a named value: the lambda below captures it
        const auto read = [pad](SDL_GameControllerAxis axis) {
            // SDL's axis range is -32768 to 32767, so the far negative end lands just past -1; the
            // clamp below brings it back.
            return static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
        };
        // SDL's stick y grows downwards; ours grows forwards.
        const ef::Vec2 stick =
            clampToUnitCircle({read(SDL_CONTROLLER_AXIS_LEFTX), -read(SDL_CONTROLLER_AXIS_LEFTY)});
        if (ef::math::hypot(stick.x, stick.y) > ef::math::hypot(strongest.x, strongest.y)) strongest = stick;
    }
    // The dead zone is measured on the stick's length, not per axis: (0.1, 0.1) has length 0.14
    // and is ignored. Beyond it the value is passed on unscaled, so it starts at 0.2.
    if (ef::math::hypot(strongest.x, strongest.y) >= kStickDeadZone) return strongest;
    return digitalAxes(padLeft_, padRight_, padDown_, padUp_);
}

ef::InputState SdlInput::state(WindowSize drawable) const {
    ef::InputState s;
    s.pointerPosition = pointer_;
    s.pointerHeld = mouseHeld_ || primaryFinger_.has_value();
    s.pointerWentDown = pointerWentDown_;
    s.pointerWentUp = pointerWentUp_;
    s.screenSize = {static_cast<float>(drawable.width), static_cast<float>(drawable.height)};
    const ef::Vec2 pad = gamepadAxes();
    // A gamepad in use overrides the keyboard; the two are not added up.
    s.moveAxes = (pad.x != 0.0f || pad.y != 0.0f) ? pad : keyboardAxes();
    // Written first so that the strike has an entry even when nothing holds it; the loop then
    // turns on each button that still has a source.
    s.buttons[kStrikeButton] = false;
    for (const auto& [name, sources] : held_) {
        if (!sources.empty()) s.buttons[name] = true;
    }
    s.tapped = tapped_;
    return s;
}

ef::InputState SdlInput::takeState(WindowSize drawable) {
    ef::InputState s = state(drawable);
    // Cleared only after the copy, and held buttons, axes and the pointer position stay for the
    // next frame. Calling this twice in a frame would lose the marks for the second caller;
    // state() reads without clearing.
    pointerWentDown_ = pointerWentUp_ = false;
    tapped_.clear();
    return s;
}

}  // namespace edgefall
