#include "tools/levelgen/FloorShape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace levelgen {

namespace {

using Json = nlohmann::ordered_json;
using Point3 = std::array<double, 3>;

double round2(double v) {
    const double r = std::round(v * 100.0) / 100.0;
    return r == 0.0 ? 0.0 : r;
}

// How far the edge of a square of half side `half`, turned `turn` radians, lies from its centre along
// direction `angle`.
double squareReach(double half, double turn, double angle) {
    const double a = angle - turn;
    return half / std::max(std::fabs(std::cos(a)), std::fabs(std::sin(a)));
}

FloorPoint at(double radius, double angle) {
    return {radius * std::sin(angle), radius * std::cos(angle)};
}

// Collects the mesh: the pieces' corners in runs, and triangles over them turned to face along `outwards`.
class MeshWriter {
public:
    void piece(const FloorPolygon& corners, double top, double bottom) {
        for (double y : {top, bottom}) {
            for (const FloorPoint& p : corners) vertices_.push_back(rounded({p.first, y, p.second}));
        }
        parts_.push_back(static_cast<int>(2 * corners.size()));
    }
    void triangle(Point3 a, Point3 b, Point3 c, Point3 outwards) {
        const Point3 u{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const Point3 v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        const Point3 n{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
        const bool flip = n[0] * outwards[0] + n[1] * outwards[1] + n[2] * outwards[2] < 0.0;
        indices_.push_back(index(a));
        indices_.push_back(index(flip ? c : b));
        indices_.push_back(index(flip ? b : c));
    }
    Json fields() const {
        Json vertices = Json::array();
        for (const Point3& p : vertices_) vertices.push_back(Json::array({p[0], p[1], p[2]}));
        return Json{{"vertices", vertices}, {"indices", indices_}, {"convexParts", parts_}};
    }

private:
    static Point3 rounded(Point3 p) {
        for (double& c : p) c = round2(c);
        return p;
    }
    // The first corner at `p`: every corner of the surface is a corner of some piece.
    int index(Point3 p) const {
        p = rounded(p);
        const auto found = std::find(vertices_.begin(), vertices_.end(), p);
        if (found == vertices_.end())
            throw std::logic_error("levelgen: a floor's surface corner is no piece's corner");
        return static_cast<int>(found - vertices_.begin());
    }

    std::vector<Point3> vertices_;
    std::vector<int> indices_;
    std::vector<int> parts_;
};

// A convex polygon as a strip that zig-zags between its two ends.
std::vector<std::array<FloorPoint, 3>> zigZag(const FloorPolygon& polygon) {
    std::vector<std::array<FloorPoint, 3>> out;
    std::size_t low = 0, high = polygon.size() - 1;
    bool fromLow = true;
    while (high - low >= 2) {
        if (fromLow) {
            out.push_back({polygon[low], polygon[low + 1], polygon[high]});
            ++low;
        } else {
            out.push_back({polygon[high], polygon[low], polygon[high - 1]});
            --high;
        }
        fromLow = !fromLow;
    }
    return out;
}

}  // namespace

FloorShape roundFloorShape(double side) {
    // By symmetry the outline has a corner every 15 degrees: the squares' corners at 15 + 30k (farthest
    // out) and the notches between them at 30k, where two squares' edges cross.
    constexpr double kStep = M_PI / 12.0;
    const double half = side / 2.0;
    const auto reach = [&](double angle) {
        double most = 0.0;
        for (int i = 0; i < 3; ++i) most = std::max(most, squareReach(half, i * M_PI / 6.0, angle));
        return most;
    };
    FloorShape shape;
    for (int k = 0; k < 24; ++k) shape.outline.push_back(at(reach(k * kStep), k * kStep));
    const auto corner = [&](int k) { return shape.outline[static_cast<std::size_t>((k % 24 + 24) % 24)]; };
    // The unturned square (its corners are outline corners 3, 9, 15 and 21) ...
    shape.tiles.push_back({corner(3), corner(9), corner(15), corner(21)});
    // ... and beyond each of its edges the two points of the other squares. The edge from corner k to
    // k + 6 passes through the notches k + 1 and k + 5; the notch k + 3 between the points is the reflex
    // corner, cut from its foot on the edge.
    for (int k = 3; k < 24; k += 6) {
        const FloorPoint a = corner(k + 1), b = corner(k + 5), middle = corner(k + 3);
        const double ex = b.first - a.first, ez = b.second - a.second;
        const double t =
            ((middle.first - a.first) * ex + (middle.second - a.second) * ez) / (ex * ex + ez * ez);
        const FloorPoint foot{a.first + t * ex, a.second + t * ez};
        shape.tiles.push_back({a, corner(k + 2), middle, foot});
        shape.tiles.push_back({foot, middle, corner(k + 4), b});
    }
    return shape;
}

FloorShape crossFloorShape(double width) {
    const double a = width / 6.0, b = width / 2.0;  // half the arms' width, half their length
    FloorShape shape;
    shape.outline = {{a, b},   {a, a},   {b, a},   {b, -a}, {a, -a}, {a, -b},
                     {-a, -b}, {-a, -a}, {-b, -a}, {-b, a}, {-a, a}, {-a, b}};
    shape.tiles = {
        {{-b, -a}, {-b, a}, {b, a}, {b, -a}},    // the bar along x, through the middle
        {{-a, a}, {-a, b}, {a, b}, {a, a}},      // the arm towards +z
        {{-a, -b}, {-a, -a}, {a, -a}, {a, -b}},  // the arm towards -z
    };
    return shape;
}

Json floorMeshFields(const FloorShape& shape, double thickness) {
    const double top = thickness / 2.0, bottom = -thickness / 2.0;
    MeshWriter mesh;
    for (const FloorPolygon& tile : shape.tiles) mesh.piece(tile, top, bottom);
    for (const FloorPolygon& tile : shape.tiles) {
        for (const auto& t : zigZag(tile)) {
            const auto p = [&](std::size_t i, double y) { return Point3{t[i].first, y, t[i].second}; };
            mesh.triangle(p(0, top), p(1, top), p(2, top), {0, 1, 0});
            mesh.triangle(p(0, bottom), p(1, bottom), p(2, bottom), {0, -1, 0});
        }
    }
    // Which way round the outline runs decides which side of an edge is outside.
    const std::size_t n = shape.outline.size();
    double area = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        const FloorPoint& u = shape.outline[k];
        const FloorPoint& v = shape.outline[(k + 1) % n];
        area += u.first * v.second - v.first * u.second;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const FloorPoint& p = shape.outline[i];
        const FloorPoint& q = shape.outline[(i + 1) % n];
        const double ex = q.first - p.first, ez = q.second - p.second;
        const Point3 out = area > 0.0 ? Point3{ez, 0, -ex} : Point3{-ez, 0, ex};
        mesh.triangle({p.first, top, p.second}, {q.first, top, q.second}, {q.first, bottom, q.second}, out);
        mesh.triangle({p.first, top, p.second}, {q.first, bottom, q.second}, {p.first, bottom, p.second},
                      out);
    }
    return mesh.fields();
}

}  // namespace levelgen
