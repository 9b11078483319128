/*
 * Works out how many pixels one canvas unit covers and derives the screen and safe-area rectangles
 * and the entity's placement from that factor. It is recomputed from the world's input on every
 * call, so a resize shows at once in the rectangles, while the entity's transform follows only
 * when refresh() runs. Enabling and disabling keep the canvas's entry in CanvasList in step.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Entity.h"
#include "platform/core/FloatMath.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasList.h"

namespace ef {

void Canvas::describe(TypeBuilder<Canvas>& type) {
    type.name("Canvas");
    type.field("scaleMode", &Canvas::scaleMode);
    type.field("referenceResolution", &Canvas::referenceResolution);
    type.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    type.field("constantScale", &Canvas::constantScale);
    type.field("sortOrder", &Canvas::sortOrder);
}

namespace {

// The safe area's size, pixels.
Vec2 safeSize(const Input& input) {
    const ScreenInsets in = input.safeArea();
    return input.screenSize() - Vec2(in.left + in.right, in.top + in.bottom);
}

}  // namespace

float Canvas::scaleFactor() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return constantScale > 0.0f ? constantScale : 1.0f;
    const Input& input = world().input();
    const Vec2 screen = scaleMode == CanvasScaleMode::FitInSafeArea ? safeSize(input) : input.screenSize();
    // Written as a negated test so that NaN fails too. The fallback of 1 keeps the factor usable
    // as a divisor in rect() and safeRect().
    if (!(screen.x > 0.0f && screen.y > 0.0f && referenceResolution.x > 0.0f &&
          referenceResolution.y > 0.0f)) {
        return 1.0f;
    }
    // With a 540×960 reference, a safe area of 1080×2400 gives min(2, 2.5) = 2, so the width
    // decides.
    if (scaleMode == CanvasScaleMode::FitInSafeArea)
        return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float byWidth = math::log2(screen.x / referenceResolution.x);
    const float byHeight = math::log2(screen.y / referenceResolution.y);
    // Blending logarithms averages ratios: width ratio 4 and height ratio 1 at match 0.5 give 2^1
    // = 2, not 2.5.
    return math::exp2(byWidth + (byHeight - byWidth) * match);
}

Rect Canvas::rect() const {
    const Vec2 size = world().input().screenSize() / scaleFactor();
    return Rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

Rect Canvas::safeRect() const {
    const Rect screen = rect();
    const ScreenInsets in = world().input().safeArea();
    const float unitsPerPixel = 1.0f / scaleFactor();
    // With y up, the bottom inset raises the origin; the top one only shortens the height.
    return Rect{screen.x + in.left * unitsPerPixel, screen.y + in.bottom * unitsPerPixel,
                screen.width - (in.left + in.right) * unitsPerPixel,
                screen.height - (in.top + in.bottom) * unitsPerPixel};
}

Vec2 Canvas::viewportToCanvasPoint(Vec2 viewport) const {
    const Rect r = rect();
    return r.min() + viewport * r.size();
}

void Canvas::onEnable() {
    world().module<CanvasList>().add(*this);
}

void Canvas::onDisable() {
    if (CanvasList* list = world().findModule<CanvasList>()) list->remove(*this);
}

void Canvas::refresh() {
    Transform& t = entity().transform();
    const float s = scaleFactor();
    t.setPositionAndRotation(Vec3(world().input().screenSize() * 0.5f, 0.0f), identityRotation());
    const Entity* parent = entity().parent();
    const Vec3 parentScale = parent ? parent->transform().lossyScale() : Vec3(1.0f);
    // Dividing by the parent's scale cancels it: factor 3 under a parent scaled 2 gives local 1.5.
    t.setLocalScale(Vec3(s, s, 1.0f) / parentScale);
}

}  // namespace ef
