#include "platform/render/Bounds.h"

namespace ef {

void Bounds::encapsulate(Vec3 point) {
    *this = fromMinMax(glm::min(min(), point), glm::max(max(), point));
}

void Bounds::encapsulate(const Bounds& other) {
    *this = fromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

bool Bounds::contains(Vec3 point) const {
    const Vec3 d = glm::abs(point - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

bool Bounds::intersects(const Bounds& other) const {
    const Vec3 d = glm::abs(other.center - center);
    const Vec3 reach = extents + other.extents;
    return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
}

Bounds Bounds::transformed(const Mat4& matrix) const {
    // The image of a box is centred on the image of its centre; its half-sizes are the absolute linear
    // part applied to the half-sizes (exact for the axis-aligned box around the eight corners).
    const Vec3 newCenter = Vec3(matrix * Vec4(center, 1.0f));
    const glm::mat3 linear(matrix);
    glm::mat3 absolute;
    for (int c = 0; c < 3; ++c) absolute[c] = glm::abs(linear[c]);
    Bounds result;
    result.center = newCenter;
    result.extents = absolute * extents;
    return result;
}

}  // namespace ef
