/*
 * Moves a button focus with keys or a gamepad, presses the focused button, and answers back.
 * onInput() reads the input, makes sure the focus is on a reachable button, and then steps, moves
 * or presses; onRender() puts the ring around the result. Both depend on usingKeys_, which a key
 * sets and a pointer press clears. Buttons are searched for afresh whenever they are needed, while
 * back actions register themselves and are held through references.
 */
#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "platform/core/World.h"
#include "platform/ui/BackAction.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/FocusRule.h"
#include "platform/ui/NavigationInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"

namespace ef {

namespace {

constexpr float kRowPixels = 4.0f;  // centres closer than this in height share a row of the reading order

void collectButtons(Entity& e, std::vector<Button*>& out) {
    // An inactive entity ends the walk for its whole subtree.
    if (!e.activeInHierarchy()) return;
    if (Button* button = e.getComponent<Button>(); button && button->isActiveAndEnabled())
        out.push_back(button);
    for (int i = 0; i < e.childCount(); ++i) collectButtons(*e.child(i), out);
}

Vec2 centreOf(Button& button) {
    RectTransform* rect = button.entity().getComponent<RectTransform>();
    // reachableButtons() asks only after isReachable() has refused buttons without a rect, so the
    // zero fallback does not affect its order.
    return rect ? rect->screenRect().center() : Vec2(0.0f);
}

}  // namespace

Button* FocusNavigator::focused() const {
    return focused_.get();
}

bool FocusNavigator::isReachable(Button& button) const {
    if (!button.interactable || !button.isActiveAndEnabled()) return false;
    if (const FocusRule* rule = button.entity().getComponent<FocusRule>(); rule && !rule->takesFocus)
        return false;
    RectTransform* rect = button.entity().getComponent<RectTransform>();
    if (!rect) return false;
    const Vec2 centre = rect->screenRect().center();
    const Vec2 screen = world().input().screenSize();
    if (centre.x < 0.0f || centre.y < 0.0f || centre.x > screen.x || centre.y > screen.y) return false;
    // The pointer's own hit test has the last word: a button covered at its centre by a panel
    // cannot be reached by keys either.
    return world().module<UiInput>().pick(centre) == &button.entity();
}

std::vector<Button*> FocusNavigator::reachableButtons() const {
    std::vector<Button*> all;
    for (const auto& root : world().roots()) collectButtons(*root, all);
    std::vector<std::pair<Vec2, Button*>> placed;
    for (Button* button : all) {
        if (isReachable(*button)) placed.emplace_back(centreOf(*button), button);
    }
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        // Heights are cut into fixed bands, which keeps the ordering consistent for the sort; a
        // test on the difference of two heights would not be transitive. Centres at 401 and 403
        // share band 100, while 404 begins band 101.
        const float rowA = std::floor(a.first.y / kRowPixels), rowB = std::floor(b.first.y / kRowPixels);
        if (rowA != rowB) return rowA > rowB;  // higher on the screen first
        return a.first.x < b.first.x;
    });
    std::vector<Button*> ordered;
    ordered.reserve(placed.size());
    for (const auto& [centre, button] : placed) ordered.push_back(button);
    return ordered;
}

// The first button in the given order whose rule asks for focus wins; failing that the first of
// all, or null for an empty list.
Button* FocusNavigator::firstOf(const std::vector<Button*>& buttons) const {
    for (Button* button : buttons) {
        if (const FocusRule* rule = button->entity().getComponent<FocusRule>(); rule && rule->focusedFirst)
            return button;
    }
    return buttons.empty() ? nullptr : buttons.front();
}

// Reachability is not tested here. The next onInput() replaces a null or unreachable focus with
// the first button.
void FocusNavigator::focus(Button* button) {
    focused_ = button;
    usingKeys_ = true;
}

void FocusNavigator::step(int delta) {
    const std::vector<Button*> buttons = reachableButtons();
    if (buttons.empty()) return;
    const auto at = std::find(buttons.begin(), buttons.end(), focused_.get());
    const int count = static_cast<int>(buttons.size());
    const int index = static_cast<int>(at - buttons.begin());
    // The second modulo handles negative steps, since % keeps the sign: with 5 buttons, going back
    // from index 0 gives -1, then 4, the last one.
    focused_ = buttons[static_cast<std::size_t>(((index + delta) % count + count) % count)];
}

// The button `direction` of the focused one. Those in its beam (overlapping it across the direction: the
// row below, the column beside) come first, the nearest along it, then the one least to the side; without
// any, the nearest by distance along plus double the offset to the side.
void FocusNavigator::move(Vec2 direction) {
    Button* from = focused_.get();
    RectTransform* fromRect = from ? from->entity().getComponent<RectTransform>() : nullptr;
    if (!fromRect) return;
    const Rect origin = fromRect->screenRect();
    const bool vertical = direction.y != 0.0f;
    // The extent across the direction of travel: the x range for up and down, the y range for left
    // and right.
    const auto span = [vertical](const Rect& r) {
        return vertical ? Vec2(r.x, r.x + r.width) : Vec2(r.y, r.y + r.height);
    };
    Button* best = nullptr;
    // Starts as the worst case outside the beam, so any candidate with a finite score beats it.
    std::tuple<bool, float, float> bestScore{true, std::numeric_limits<float>::max(), 0.0f};
    for (Button* candidate : reachableButtons()) {
        RectTransform* rect = candidate == from ? nullptr : candidate->entity().getComponent<RectTransform>();
        if (!rect) continue;
        const Rect r = rect->screenRect();
        const Vec2 offset = r.center() - origin.center();
        const float along = glm::dot(offset, direction);
        // Drops buttons behind the focused one, level with it, or less than a pixel ahead.
        if (along < 1.0f) continue;
        // For a unit direction this cross product is the distance to the side.
        const float across = std::fabs(direction.x * offset.y - direction.y * offset.x);
        const Vec2 a = span(origin), b = span(r);
        // Strict comparisons: rectangles that only touch at an edge do not overlap. A button in
        // the beam 300 pixels away still beats one outside it at 30 along and 10 across, which
        // scores 50.
        const bool inBeam = a.x < b.y && b.x < a.y;
        // Lower is better: in the beam first (false sorts before true), then nearer, then less to the side.
        const std::tuple<bool, float, float> score =
            inBeam ? std::tuple{false, along, across} : std::tuple{true, along + 2.0f * across, 0.0f};
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    // With nothing in that direction the focus stays where it is.
    if (best) focused_ = best;
}

void FocusNavigator::onInput() {
    const Input& input = world().input();
    // Handled before the keys, so a key pressed in the same frame turns key use on again. The
    // dropped focus means the next key starts from the first button.
    if (input.pointerPressedThisFrame()) {
        usingKeys_ = false;
        focused_.reset();
    }
    // Back works whether or not the keys hold the focus, and does not turn key use on.
    if (input.buttonPressedThisFrame(navigation::kBack)) {
        if (BackAction* action = topBackAction()) action->goBack();
    }
    const struct {
        const char* name;
        Vec2 direction;
        int step;
    } keys[] = {
        {navigation::kUp, {0, 1}, 0},    {navigation::kDown, {0, -1}, 0}, {navigation::kLeft, {-1, 0}, 0},
        {navigation::kRight, {1, 0}, 0}, {navigation::kNext, {}, 1},      {navigation::kPrevious, {}, -1},
        {navigation::kSubmit, {}, 0},
    };
    bool pressed = false;
    for (const auto& key : keys) pressed = pressed || input.buttonPressedThisFrame(key.name);
    if (pressed) usingKeys_ = true;
    // A frame without a key still goes on while keys are in use, so the focus moves to another
    // button as soon as its own is closed or covered.
    if (!usingKeys_) return;

    Button* current = focused_.get();
    if (current && !isReachable(*current)) current = nullptr;
    if (!current) {
        // A new screen of buttons, or the first key: the focus comes to its first button without acting.
        focused_ = firstOf(reachableButtons());
        return;
    }
    for (const auto& key : keys) {
        if (!input.buttonPressedThisFrame(key.name)) continue;
        // This compares addresses, not text, which works because the table holds the very same
        // constant.
        if (key.name == navigation::kSubmit) {
            current->press();
            return;  // the press may have changed everything
        }
        if (key.step != 0) {
            step(key.step);
        } else {
            move(key.direction);
        }
    }
}

void FocusNavigator::onRender(float /*frameSeconds*/) {
    FocusRing* ring = ring_.get();
    if (!ring) return;
    // Read again on each render, so the ring follows a moving button and hides once the button is
    // unreachable or the pointer takes over.
    Button* current = usingKeys_ ? focused_.get() : nullptr;
    RectTransform* rect =
        current && isReachable(*current) ? current->entity().getComponent<RectTransform>() : nullptr;
    if (rect) {
        ring->show(rect->screenRect());
    } else {
        ring->hide();
    }
}

BackAction* FocusNavigator::topBackAction() const {
    // Searched from the newest end, passing over references that have died and actions no longer
    // active.
    for (auto it = backActions_.rbegin(); it != backActions_.rend(); ++it) {
        if (BackAction* action = it->get(); action && action->isActiveAndEnabled()) return action;
    }
    return nullptr;
}

void FocusNavigator::addBackAction(BackAction& action) {
    // Removing first keeps an action from being listed twice and moves one that is enabled again
    // to the top.
    removeBackAction(action);
    backActions_.emplace_back(action);
}

void FocusNavigator::removeBackAction(BackAction& action) {
    std::erase_if(backActions_, [&](const Ref<BackAction>& a) { return !a || a.get() == &action; });
}

void FocusNavigator::setRing(FocusRing* ring) {
    ring_ = ring;
}

void FocusNavigator::dropRing(const FocusRing& ring) {
    // Only the current ring is dropped: if another has been set since, a late call from the old
    // one leaves it in place.
    if (ring_.get() == &ring) ring_.reset();
}

}  // namespace ef
