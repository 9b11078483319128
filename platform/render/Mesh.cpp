/*
 * Holds a mesh's vertex data and checks it on the way in. Positions come first, because the
 * attribute and index setters measure their input against the current vertex count. A refused call
 * returns before touching the stored data or the version, so the old data stays in use.
 */
#include "platform/render/Mesh.h"

#include <string>

#include "platform/core/Log.h"

namespace ef {

void Mesh::setPositions(std::vector<Vec3> positions) {
    positions_ = std::move(positions);
    const std::size_t n = positions_.size();
    // Attributes of the same length are kept: four normals survive a new set of four positions but
    // are dropped for five.
    if (normals_.size() != n) normals_.clear();
    if (uvs_.size() != n) uvs_.clear();
    if (colours_.size() != n) colours_.clear();
    recomputeBounds();
    ++version_;
}

bool Mesh::acceptLength(std::size_t length, const char* attribute) const {
    // Zero is accepted so that a caller can remove an attribute by passing an empty vector.
    if (length == 0 || length == positions_.size()) return true;
    log::error("mesh '" + name + "': " + std::to_string(length) + " " + attribute + " for " +
               std::to_string(positions_.size()) + " vertices (expected one per vertex or none); refused");
    return false;
}

bool Mesh::setNormals(std::vector<Vec3> normals) {
    if (!acceptLength(normals.size(), "normals")) return false;
    normals_ = std::move(normals);
    ++version_;
    return true;
}

bool Mesh::setUvs(std::vector<Vec2> uvs) {
    if (!acceptLength(uvs.size(), "texture coordinates")) return false;
    uvs_ = std::move(uvs);
    ++version_;
    return true;
}

bool Mesh::setColours(std::vector<Vec4> colours) {
    if (!acceptLength(colours.size(), "colours")) return false;
    colours_ = std::move(colours);
    ++version_;
    return true;
}

bool Mesh::setIndices(std::vector<std::uint32_t> indices) {
    if (indices.size() % 3 != 0) {
        log::error("mesh '" + name + "': " + std::to_string(indices.size()) +
                   " indices is not a whole number of triangles; refused");
        return false;
    }
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // Indices count from 0, so with 4 vertices 3 is the highest accepted. The whole list is
        // checked before any of it is stored.
        if (indices[i] >= positions_.size()) {
            log::error("mesh '" + name + "': index " + std::to_string(i) + " names vertex " +
                       std::to_string(indices[i]) + " of " + std::to_string(positions_.size()) + "; refused");
            return false;
        }
    }
    indices_ = std::move(indices);
    ++version_;
    return true;
}

void Mesh::recomputeBounds() {
    if (positions_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from the first vertex rather than zero keeps the origin out of the box: x from 5 to
    // 7 gives centre 6 and half-size 1.
    Vec3 lo = positions_.front();
    Vec3 hi = positions_.front();
    for (const Vec3& p : positions_) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds_ = Bounds::fromMinMax(lo, hi);
}

}  // namespace ef
