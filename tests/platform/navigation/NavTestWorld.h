#pragma once
// A headless world with a navigation system whose geometry comes from SolidBox components, and helpers
// that lay out floors, walls and agents.

#include <array>
#include <vector>

#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavigationSystem.h"

namespace eftest {

// A solid box of `size` metres centred on its entity, for the test geometry source.
class SolidBox : public ef::ComponentOf<SolidBox> {
public:
    static void describe(ef::TypeBuilder<SolidBox>& type) { type.name("SolidBox"); }
    ef::Vec3 size{1.0f};
};

// The triangles of every SolidBox under `root`, outward facing.
inline void collectSolidBoxes(const ef::Entity& root, std::vector<ef::Vec3>& vertices,
                              std::vector<int>& indices) {
    static constexpr std::array<int, 36> kFaces{
        0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 4, 6, 0, 6, 2,
        1, 3, 7, 1, 7, 5, 0, 1, 5, 0, 5, 4, 2, 6, 7, 2, 7, 3,
    };
    std::vector<SolidBox*> boxes;
    root.getComponentsInChildren(boxes);
    for (const SolidBox* box : boxes) {
        const ef::Mat4 toWorld = box->transform().localToWorldMatrix();
        const int base = static_cast<int>(vertices.size());
        for (int corner = 0; corner < 8; ++corner) {
            const ef::Vec3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                                (corner & 4) ? 0.5f : -0.5f);
            vertices.emplace_back(toWorld * ef::Vec4(sign * box->size, 1.0f));
        }
        for (int corner : kFaces) indices.push_back(base + corner);
    }
}

struct NavTestWorld {
    ef::World world;
    ef::NavigationSystem& navigation = world.module<ef::NavigationSystem>();

    NavTestWorld() { navigation.setGeometrySource(collectSolidBoxes); }

    // A box whose top face is at `top`, centred on `centre` across.
    ef::Entity& box(const char* name, ef::Vec3 centre, ef::Vec3 size, ef::Entity* parent = nullptr) {
        ef::Entity& e = world.createEntity(name, parent);
        e.transform().setPosition(centre);
        e.addComponent<SolidBox>().size = size;
        return e;
    }
    // A square floor `side` metres wide whose walkable top is at y = `top`, centred on (x, z).
    ef::Entity& floor(const char* name, float side, ef::Entity* parent = nullptr, float x = 0.0f,
                      float z = 0.0f, float top = 0.0f) {
        return box(name, {x, top - 0.5f, z}, {side, 1.0f, side}, parent);
    }
    // A builder of the geometry under `root` (the whole scene when null), enabled at once.
    ef::NavMeshBuilder& builder(ef::Entity* root) {
        ef::Entity& e = world.createEntity("navmesh");
        e.setActive(false);
        auto& b = e.addComponent<ef::NavMeshBuilder>();
        b.root = root;
        e.setActive(true);
        return b;
    }
    ef::NavAgent& agent(const char* name, ef::Vec3 feet, float radius = 0.4f) {
        ef::Entity& e = world.createEntity(name);
        e.transform().setPosition(feet);
        auto& a = e.addComponent<ef::NavAgent>();
        a.setRadius(radius);
        return a;
    }
    // Steps frames until `done` or `seconds` have passed; returns whether `done` came true.
    template <class Done>
    bool stepUntil(Done done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            if (done()) return true;
            world.step();
        }
        return done();
    }
};

inline float distanceAcross(ef::Vec3 a, ef::Vec3 b) {
    return glm::length(ef::Vec2(a.x - b.x, a.z - b.z));
}

}  // namespace eftest
