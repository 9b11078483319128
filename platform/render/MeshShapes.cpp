// The built-in shapes of Mesh.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/FloatMath.h"
#include "platform/render/Mesh.h"

namespace ef {

namespace {

// Gathers one shape's geometry and turns it into a Mesh. Each shape function fills a builder,
// directly or through lathe(), and ends with finish(). The vertex vectors grow together in
// vertex(), so they stay equal in length, which the mesh's setters require. finish() moves the
// vectors out, so a builder serves for a single mesh.
struct Builder {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;

    // Returns the new vertex's index, starting from 0, for use in triangle().
    std::uint32_t vertex(Vec3 p, Vec3 n, Vec2 uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    // The corner order sets which side faces out: cross(b − a, c − a) must point away from the
    // surface. Indices aren't checked here.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.insert(indices.end(), {a, b, c});
    }

    std::shared_ptr<Mesh> finish(std::string name) {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = std::move(name);
        // Positions go in first, because the other setters check their lengths and indices against
        // the vertex count.
        mesh->setPositions(std::move(positions));
        mesh->setNormals(std::move(normals));
        mesh->setUvs(std::move(uvs));
        mesh->setIndices(std::move(indices));
        return mesh;
    }
};

// One row of a surface of revolution about y: distance from the axis, height, and the normal's radial and
// vertical parts.
struct ProfileRow {
    // A value of 0 marks a row on the axis; lathe() tests for it to leave out collapsed triangles.
    float radius;
    float y;
    // Together with normalY this must form a unit vector, since lathe() writes the normal without
    // normalising it.
    float normalRadial;
    float normalY;
};

// Sweeps `rows` around the y axis. Rows run along the surface so that (−Δy, Δradius) points outwards,
// which makes the triangles wind outwards. Triangles that collapse on the axis are left out.
void lathe(Builder& b, const std::vector<ProfileRow>& rows, int segments) {
    // Indices are offset by the vertices already in the builder, so several sweeps can share it,
    // as the three parts of the cylinder do. Callers pass at least two rows (the v coordinate
    // divides by rows − 1) and at least 3 segments.
    const auto first = static_cast<std::uint32_t>(b.positions.size());
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const ProfileRow& row = rows[r];
        // One vertex more than there are segments: the last lies where the first does but has u =
        // 1 instead of 0, so the texture doesn't run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            const float phi =
                2.0f * std::numbers::pi_v<float> * static_cast<float>(s) / static_cast<float>(segments);
            const float c = math::cos(phi);
            const float sn = math::sin(phi);
            b.vertex({row.radius * c, row.y, row.radius * sn},
                     {row.normalRadial * c, row.normalY, row.normalRadial * sn},
                     {static_cast<float>(s) / static_cast<float>(segments),
                      static_cast<float>(r) / static_cast<float>(rows.size() - 1)});
        }
    }
    // Joins each row to the following one with two triangles per segment. A sphere of 24 segments
    // and 16 rings has 17 rows of 25 vertices, 425 in all, and 16 × 48 − 48 = 720 triangles, since
    // each pole drops 24.
    for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a =
                first + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(s);
            const std::uint32_t next = a + 1;
            const std::uint32_t below = a + stride;
            const std::uint32_t belowNext = below + 1;
            // When this row is on the axis, a and next are the same point and the triangle has no
            // area; the line below does the same for the following row.
            if (rows[r].radius > 0.0f) b.triangle(a, next, below);
            if (rows[r + 1].radius > 0.0f) b.triangle(next, belowNext, below);
        }
    }
}

// Rows of a hemisphere from angle `fromTheta` to `toTheta` (0 at the top pole), centred at height `y`.
void hemisphereRows(std::vector<ProfileRow>& rows, float radius, float y, float fromTheta, float toTheta,
                    int steps) {
    // Writes steps + 1 rows, both ends included, and appends them, so two calls can build one
    // profile. Steps must be at least 1.
    for (int i = 0; i <= steps; ++i) {
        const float theta =
            fromTheta + (toTheta - fromTheta) * static_cast<float>(i) / static_cast<float>(steps);
        const float sn = math::sin(theta);
        const float c = math::cos(theta);
        // Snap the poles onto the axis so that their triangles are recognised as collapsed.
        const float rho =
            (i == 0 && fromTheta == 0.0f) || (i == steps && toTheta >= std::numbers::pi_v<float>)
                ? 0.0f
                : radius * sn;
        // Sine and cosine of the polar angle are the unit normal's radial and vertical parts. The
        // normal keeps the unsnapped sine, as only the radius has to be exactly 0.
        rows.push_back({rho, y + radius * c, sn, c});
    }
}

}  // namespace

// Gives 24 vertices and 12 triangles. Corners aren't shared between faces, because each face needs
// its own normal there.
std::shared_ptr<Mesh> Mesh::box(Vec3 size) {
    Builder b;
    const Vec3 h = size * 0.5f;
    // Each face: its normal and two edge directions u, v with cross(u, v) = normal.
    const Vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const auto& face : faces) {
        const Vec3 n = face[0];
        // Multiplying by h component by component picks the half length along that edge's axis.
        // For size (2, 4, 6) the +x face has c = (1, 0, 0), u = (0, 2, 0) and v = (0, 0, 3), so p0
        // is (1, −2, −3).
        const Vec3 u = face[1] * h;
        const Vec3 v = face[2] * h;
        const Vec3 c = n * h;
        const std::uint32_t p0 = b.vertex(c - u - v, n, {0, 0});
        const std::uint32_t p1 = b.vertex(c + u - v, n, {1, 0});
        const std::uint32_t p2 = b.vertex(c + u + v, n, {1, 1});
        const std::uint32_t p3 = b.vertex(c - u + v, n, {0, 1});
        // Going p0, p1, p2 turns from u towards v, so the winding follows cross(u, v), the face
        // normal.
        b.triangle(p0, p1, p2);
        b.triangle(p0, p2, p3);
    }
    return b.finish("box");
}

// Too small counts are raised to the minimum rather than refused. A single profile runs from the
// top pole to the bottom one.
std::shared_ptr<Mesh> Mesh::sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Builder b;
    std::vector<ProfileRow> rows;
    hemisphereRows(rows, radius, 0.0f, 0.0f, std::numbers::pi_v<float>, rings);
    lathe(b, rows, segments);
    return b.finish("sphere");
}

std::shared_ptr<Mesh> Mesh::capsule(float radius, float height, int segments, int capRings) {
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    // Half the length of the straight side. A height below 2 × radius gives 0, so the shape
    // becomes a sphere instead of the caps crossing. With radius 0.5 and height 2 it is 0.5.
    const float halfSide = std::max(height * 0.5f - radius, 0.0f);
    const float half = std::numbers::pi_v<float> * 0.5f;
    Builder b;
    std::vector<ProfileRow> rows;
    hemisphereRows(rows, radius, halfSide, 0.0f, half, capRings);
    // The equator appears twice, at +halfSide and −halfSide, and the band lathe() builds between
    // those two rows is the straight side.
    hemisphereRows(rows, radius, -halfSide, half, std::numbers::pi_v<float>, capRings);
    lathe(b, rows, segments);
    return b.finish("capsule");
}

// Three separate sweeps, so the rims have one set of vertices with the cap's normal and another
// with the side's, which keeps the edges sharp. With 24 segments that makes 150 vertices and 96
// triangles.
std::shared_ptr<Mesh> Mesh::cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    Builder b;
    lathe(b, {{0.0f, h, 0.0f, 1.0f}, {radius, h, 0.0f, 1.0f}}, segments);      // top cap, centre outwards
    lathe(b, {{radius, h, 1.0f, 0.0f}, {radius, -h, 1.0f, 0.0f}}, segments);   // side, top down
    lathe(b, {{radius, -h, 0.0f, -1.0f}, {0.0f, -h, 0.0f, -1.0f}}, segments);  // bottom cap, rim inwards
    return b.finish("cylinder");
}

std::shared_ptr<Mesh> Mesh::plane(float width, float depth, int cells) {
    cells = std::max(cells, 1);
    Builder b;
    const auto stride = static_cast<std::uint32_t>(cells + 1);
    // Rows step along x and the vertices within a row along z, so a + 1 is the neighbour in z and
    // a + stride the one in x.
    for (int i = 0; i <= cells; ++i) {
        for (int j = 0; j <= cells; ++j) {
            const float u = static_cast<float>(i) / static_cast<float>(cells);
            const float v = static_cast<float>(j) / static_cast<float>(cells);
            b.vertex({(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth}, kWorldUp, {u, v});
        }
    }
    for (int i = 0; i < cells; ++i) {
        for (int j = 0; j < cells; ++j) {
            const std::uint32_t a = static_cast<std::uint32_t>(i) * stride + static_cast<std::uint32_t>(j);
            const std::uint32_t alongZ = a + 1;
            const std::uint32_t alongX = a + stride;
            const std::uint32_t both = alongX + 1;
            // Turning from z towards x makes both triangles face +y.
            b.triangle(a, alongZ, both);
            b.triangle(a, both, alongX);
        }
    }
    return b.finish("plane");
}

// A two-row sweep running outwards at height 0, which by the row rule of lathe() faces +y. An
// inner radius of 0 gives a full disc.
std::shared_ptr<Mesh> Mesh::ring(float innerRadius, float outerRadius, int segments) {
    Builder b;
    lathe(b, {{innerRadius, 0.0f, 0.0f, 1.0f}, {outerRadius, 0.0f, 0.0f, 1.0f}}, std::max(segments, 3));
    return b.finish("ring");
}

std::shared_ptr<Mesh> Mesh::torus(float radius, float tube, float sweepDegrees, int segments, int sides) {
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    // Sweeps outside 1 to 360 degrees are clamped, so the tube neither vanishes nor overlaps
    // itself.
    const float sweep = glm::radians(std::clamp(sweepDegrees, 1.0f, 360.0f));
    const float twoPi = 2.0f * std::numbers::pi_v<float>;
    Builder b;
    for (int i = 0; i <= segments; ++i) {
        const float phi = sweep * static_cast<float>(i) / static_cast<float>(segments);
        const Vec3 out(math::cos(phi), 0.0f, math::sin(phi));  // from the axis to the tube's centre line
        // Both loops include their end value. The repeated vertices close the tube, and the whole
        // ring at 360 degrees, while u and v still reach 1.
        for (int j = 0; j <= sides; ++j) {
            const float theta = twoPi * static_cast<float>(j) / static_cast<float>(sides);
            // At theta 0 this points away from the y axis, and at a quarter turn straight up. Both
            // directions are unit length and perpendicular, so the normal is too.
            const Vec3 normal = out * math::cos(theta) + kWorldUp * math::sin(theta);
            b.vertex(out * radius + normal * tube, normal,
                     {static_cast<float>(i) / static_cast<float>(segments),
                      static_cast<float>(j) / static_cast<float>(sides)});
        }
    }
    const auto stride = static_cast<std::uint32_t>(sides + 1);
    for (int i = 0; i < segments; ++i) {
        for (int j = 0; j < sides; ++j) {
            const std::uint32_t a = static_cast<std::uint32_t>(i) * stride + static_cast<std::uint32_t>(j);
            const std::uint32_t alongSweep = a + stride;
            const std::uint32_t roundTube = a + 1;
            // Going round the tube before going along the sweep makes the winding match the
            // outward normal.
            b.triangle(a, roundTube, alongSweep);
            b.triangle(alongSweep, roundTube, alongSweep + 1);
        }
    }
    return b.finish("torus");
}

}  // namespace ef
