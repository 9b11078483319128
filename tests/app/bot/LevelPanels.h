#pragma once
// The level flow's panels for bot tests, laid out as the level scene lays them out for the pointer: six
// full-screen panels under a 540 x 960 canvas (0 in play, 1 result, 2 failed, 3 skin, 4 rate, 5 tool), and
// buttons on them bound to the level flow's operations.

#include <string>

#include "match/GamePlay.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace bottest {

// Adds the six panels to `play`, panel `shown` active.
inline void addPanels(ef::World& world, GamePlay& play, int shown) {
    auto& canvas = world.createEntity("Canvas").addComponent<ef::Canvas>();
    canvas.referenceResolution = {540, 960};
    for (int i = 0; i < 6; ++i) {
        ef::Entity& panel = world.createEntity("Panel" + std::to_string(i), &canvas.entity());
        auto& rect = panel.addComponent<ef::RectTransform>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        panel.setActive(i == shown);
        play.Panels.emplace_back(&panel);
    }
}

// A button on panel `panel` that calls the level flow's `operation`.
inline void addButton(ef::World& world, GamePlay& play, int panel, const char* name, const char* operation) {
    ef::Entity& e = world.createEntity(name, play.Panels[static_cast<std::size_t>(panel)].get());
    auto& rect = e.addComponent<ef::RectTransform>();
    rect.anchoredPosition = {0, -200};
    rect.sizeDelta = {200, 80};
    e.addComponent<ef::Button>().onPress = {{&play, operation, {}}};
}

}  // namespace bottest
