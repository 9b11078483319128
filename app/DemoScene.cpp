#include "app/DemoScene.h"

#include <cmath>
#include <string>

#include "platform/core/World.h"

namespace edgefall {

namespace {

// Turns its entity about the world up axis.
class Spinner : public ef::ComponentOf<Spinner> {
public:
    static void describe(ef::TypeBuilder<Spinner>& t) {
        t.name("Spinner");
        t.field("degreesPerSecond", &Spinner::degreesPerSecond);
    }
    float degreesPerSecond = 90.0f;
    void onUpdate(float frameSeconds) override {
        transform().setRotation(ef::rotationFromEuler({0.0f, degreesPerSecond * frameSeconds, 0.0f}) *
                                transform().rotation());
    }
};

}  // namespace

void registerDemoScene(ef::World& world) {
    world.scenes().add(kDemoSceneName, [](ef::World& w) {
        constexpr int kMarkers = 12;
        for (int i = 0; i < kMarkers; ++i) {
            auto& marker = w.createEntity("Marker " + std::to_string(i));
            const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / kMarkers;
            marker.transform().setPosition({5.0f * std::cos(angle), 0.0f, 5.0f * std::sin(angle)});
            marker.addComponent<Spinner>().degreesPerSecond = 30.0f * static_cast<float>(i + 1);
        }
        return true;
    });
}

}  // namespace edgefall
