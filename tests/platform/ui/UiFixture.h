#pragma once
// A headless world with a screen of a chosen size, a canvas and helpers to add interface elements.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"

namespace eftest {

struct UiWorld {
    ef::World world;
    ef::Canvas* canvas = nullptr;

    // Screen `screen` pixels; the canvas stretches `reference` to it (matching the width).
    explicit UiWorld(ef::Vec2 screen = {540, 960}, ef::Vec2 reference = {540, 960}) {
        ef::installUiModules(world);
        world.input().next().screenSize = screen;
        world.step();
        canvas = &world.createEntity("canvas").addComponent<ef::Canvas>();
        canvas->referenceResolution = reference;
    }

    // An element under `parent` (the canvas when null) with both anchors at `anchor`.
    ef::RectTransform& element(const std::string& name, ef::Vec2 anchoredPosition, ef::Vec2 size,
                               ef::Entity* parent = nullptr, ef::Vec2 anchor = {0.5f, 0.5f}) {
        ef::Entity& e = world.createEntity(name, parent ? parent : &canvas->entity());
        auto& rt = e.addComponent<ef::RectTransform>();
        rt.anchorMin = rt.anchorMax = anchor;
        rt.anchoredPosition = anchoredPosition;
        rt.sizeDelta = size;
        return rt;
    }

    // Runs one frame with the pointer at `pixels`, held or not.
    void pointer(ef::Vec2 pixels, bool held) {
        world.input().next().pointerPosition = pixels;
        world.input().next().pointerHeld = held;
        world.step();
    }
    // A press and a release at one point, in two frames.
    void click(ef::Vec2 pixels) {
        pointer(pixels, true);
        pointer(pixels, false);
    }
};

inline void expectRectNear(const ef::Rect& actual, const ef::Rect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

// A component whose operations record the calls made to them.
class CallRecorder : public ef::ComponentOf<CallRecorder> {
public:
    static void describe(ef::TypeBuilder<CallRecorder>& t) {
        t.name("CallRecorder");
        t.operation("Ping", &CallRecorder::Ping);
        t.operation("Add", &CallRecorder::Add);
        t.operation("Say", &CallRecorder::Say);
        t.operation("Select", &CallRecorder::Select);
    }
    std::vector<std::string> calls;

    void Ping() { calls.emplace_back("Ping"); }
    void Add(int n) { calls.push_back("Add " + std::to_string(n)); }
    void Say(const std::string& text) { calls.push_back("Say " + text); }
    void Select(ef::Entity* e) { calls.push_back("Select " + (e ? e->name() : std::string("null"))); }
};

}  // namespace eftest
