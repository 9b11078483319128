#pragma once
// RectTransform: the rectangle of an interface element, laid out against its parent's rectangle (another
// rect transform, or the canvas). Anchors are fractions of the parent's rectangle; the pivot is a fraction
// of this rectangle; the anchored position is the pivot's offset from the anchor point (the point of the
// anchor box at the pivot's fractions); the size is the anchor box's size plus sizeDelta. Units are the
// canvas's. Rotation and local scale are the entity's Transform's; its local position is written from the
// layout whenever the element is measured (the layout is the truth).

#include <array>

#include "platform/core/Component.h"
#include "platform/render/Rect.h"

namespace ef {

class Canvas;
class Entity;

class RectTransform : public ComponentOf<RectTransform> {
public:
    static void describe(TypeBuilder<RectTransform>& type);

    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{0.0f};  // canvas units
    Vec2 sizeDelta{100.0f};       // canvas units

    // Width and height, canvas units.
    Vec2 size() const;
    // This rectangle in its own space: the pivot at the origin.
    Rect rect() const;
    // The pivot in the parent's space (canvas units, origin at the parent's pivot); z is the entity's.
    Vec3 localPosition();
    // Corners in screen pixels (origin bottom-left): bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> screenCorners();
    // The axis-aligned pixel rectangle around the corners.
    Rect screenRect();
    // Whether a screen point (pixels) lies on the rectangle (rotation and scale included).
    bool containsScreenPoint(Vec2 screenPoint);
    // A screen point (pixels) in this rectangle's own space.
    Vec2 screenToLocalPoint(Vec2 screenPoint);
    // Sets the anchored position so that the pivot lands on `point` of the parent's space.
    void placePivotAt(Vec2 parentPoint);

    // Moves the element under `newParent`. With keepScreenPlace it stays where it is on the screen, with
    // the same size, rotation and scale as seen; otherwise its layout values are kept as they are.
    void setParent(Entity* newParent, bool keepScreenPlace = true);
    // The canvas this element belongs to (on its entity or an ancestor), or null.
    Canvas* canvas() const;

    // Writes the layout into the entity's local position, after bringing every ancestor up to date.
    void refresh();

private:
    // The parent's rectangle in the parent's space: the part inside the safe area when the parent has a
    // SafeArea.
    Rect parentRect() const;
    // The anchor point in the parent's space.
    Vec2 anchorPoint() const;
    void applyLayout();
};

}  // namespace ef
