#include "presentation/ScreenEdge.h"

#include <algorithm>

#include "platform/core/Entity.h"
#include "platform/render/Camera.h"

namespace {
constexpr float kMarkerUnitsPerHeight = 14.0f;  // the marker unit is the pixel height over this
constexpr float kPushOut = 0.75f;               // the place beyond the clamped point, marker units
constexpr float kInsideSquared = 0.001f;        // squared pixels: a projection this close is inside
constexpr float kOnPlaneNudge = 0.00001f;       // metres along the view for a point on the camera's plane
}  // namespace

float markerUnit(float height) {
    return height / kMarkerUnitsPerHeight;
}

std::optional<EdgePlace> edgePlaceOf(ef::Vec2 drawingPoint, float width, float height) {
    const float a = markerUnit(height);
    const ef::Vec2 c(std::clamp(drawingPoint.x, a, width - a), std::clamp(drawingPoint.y, a, height - a));
    const ef::Vec2 d = drawingPoint - c;
    if (glm::dot(d, d) <= kInsideSquared) return std::nullopt;
    const ef::Vec2 n = glm::normalize(d);
    return EdgePlace{c, n, c + n * (kPushOut * a), a};
}

ef::Vec3 inFrontOf(const ef::Camera& camera, ef::Vec3 p) {
    const ef::Transform& view = camera.transform();
    const ef::Vec3 forward = view.forward();
    const float k = glm::dot(p - view.position(), forward);
    if (k > 0.0f) return p;
    if (k < 0.0f) return p - forward * (2.0f * k);
    return p + forward * kOnPlaneNudge;
}
