/*
 * Walks the world's entity trees and writes the screen and the interface elements found into a
 * JSON section. Each root's live canvas is refreshed first, then a depth-first walk appends to one
 * shared array, so a parent comes before its children. The array is moved into the section once
 * every root is done.
 */
#include "app/InterfaceReporter.h"

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace edgefall {

namespace {

// Null covers both a missing component and one that is disabled or inactive, so callers need one
// test.
template <class T>
T* live(ef::Entity& e) {
    T* c = e.getComponent<T>();
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

std::string pathOf(const ef::Entity& entity) {
    std::string path = entity.name();
    // Walks up and prepends each ancestor: Play under Menu under Hud gives "Hud/Menu/Play".
    for (const ef::Entity* e = entity.parent(); e; e = e->parent()) path = e->name() + "/" + path;
    return path;
}

void addElements(ef::Entity& entity, ef::FontLibrary& fonts, nlohmann::json& list) {
    // Returning here drops the whole subtree, not just this entity.
    if (!entity.activeInHierarchy()) return;
    ef::RectTransform* rect = entity.getComponent<ef::RectTransform>();
    ef::Text* text = live<ef::Text>(entity);
    ef::Button* button = live<ef::Button>(entity);
    const bool stick = live<ef::Joystick>(entity) != nullptr;
    // An entity with a canvas is not listed itself, but its children are still visited below.
    if (rect && !entity.getComponent<ef::Canvas>() && (text || button || stick || live<ef::Image>(entity))) {
        const ef::Rect r = rect->screenRect();
        nlohmann::json element = {{"path", pathOf(entity)},
                                  {"rect", {r.x, r.y, r.width, r.height}},
                                  {"interactive", button != nullptr || stick},
                                  {"interactable", button ? button->interactable : stick}};
        if (text) {
            const float pixelsPerUnit = entity.transform().lossyScale().y;
            ef::Vec2 needed{0.0f};
            if (const auto face = fonts.face(text->font))
                needed = face->measure(text->text, static_cast<float>(text->fontSize));
            // The outline widens both sides, and empty text gets none. Measured 100 by 20 with
            // outline 2 becomes 104 by 24, then 156 by 36 at scale 1.5.
            if (!text->text.empty()) needed += ef::Vec2(2.0f * std::max(text->outlineWidth, 0.0f));
            needed *= pixelsPerUnit;
            element["text"] = text->text;
            element["textSize"] = {needed.x, needed.y};
        }
        list.push_back(std::move(element));
    }
    for (int i = 0; i < entity.childCount(); ++i) addElements(*entity.child(i), fonts, list);
}

}  // namespace

void reportInterface(ef::World& world, nlohmann::json& section) {
    const ef::Vec2 screen = world.input().screenSize();
    section["screen"] = {screen.x, screen.y};
    const ef::ScreenInsets safe = world.input().safeArea();
    section["safeArea"] = {safe.left, safe.top, safe.right, safe.bottom};
    ef::FontLibrary& fonts = world.module<ef::FontLibrary>();
    nlohmann::json elements = nlohmann::json::array();
    for (const auto& root : world.roots()) {
        // Must precede the walk, which reads rects and scales beneath this canvas.
        if (ef::Canvas* canvas = live<ef::Canvas>(*root)) canvas->refresh();
        addElements(*root, fonts, elements);
    }
    section["elements"] = std::move(elements);
}

}  // namespace edgefall
