/*
 * Builds a small test scene from code, with no file to read. registerDemoScene only stores a
 * callback under the scene's name; the entities come into being when that callback runs on a
 * world. Every shape goes through addShape, and the ring shapes also get a Spinner, which turns
 * them a little each frame. The canvas is a separate tree of entities, with the bar and the title
 * as its children.
 */
#include "app/DemoScene.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/core/FloatMath.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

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
    // The new turn is multiplied from the left, so it is about the world's up axis however the
    // entity is tilted. Scaling by the frame time keeps the speed independent of the frame rate:
    // 90 degrees per second adds 1.5 degrees in a 1/60 s frame.
    void onUpdate(float frameSeconds) override {
        transform().setRotation(ef::rotationFromEuler({0.0f, degreesPerSecond * frameSeconds, 0.0f}) *
                                transform().rotation());
    }
};

// Each call makes its own Material, so colouring one shape leaves the others alone. The position
// is left to the caller, through the returned reference.
ef::Entity& addShape(ef::World& w, const std::string& name, std::shared_ptr<ef::Mesh> mesh, ef::Vec4 colour) {
    auto& e = w.createEntity(name);
    e.addComponent<ef::MeshFilter>().setSharedMesh(std::move(mesh));
    auto material = std::make_shared<ef::Material>();
    material->colour = colour;
    e.addComponent<ef::MeshRenderer>().setSharedMaterial(material);
    return e;
}

// Three cosines about a third of a turn apart, moved from -1..1 to 0..1, run round the colour
// wheel as `h` goes from 0 to 1. At 0 red is 1 and green and blue are about 0.26; at 1 the colours
// are the same again, so a ring closes without a seam.
ef::Vec4 hue(float h) {
    const auto channel = [h](float offset) { return 0.5f + 0.5f * ef::math::cos(6.2831853f * (h + offset)); };
    return {channel(0.0f), channel(0.33f), channel(0.67f), 1.0f};
}

}  // namespace

void registerDemoScene(ef::World& world) {
    world.scenes().add(kDemoSceneName, [](ef::World& w) {
        auto& camera = w.createEntity("Main Camera");
        camera.setTag(ef::Camera::kMainCameraTag);
        // As high as it is far back, so the 45 degree tilt below aims it at the origin, the centre
        // of the ring.
        camera.transform().setPosition({0.0f, 14.0f, -14.0f});
        camera.transform().setRotation(ef::rotationFromEuler({45.0f, 0.0f, 0.0f}));
        camera.addComponent<ef::Camera>();

        addShape(w, "Floor", ef::Mesh::box({14.0f, 0.5f, 14.0f}), {0.35f, 0.62f, 0.38f, 1.0f})
            .transform()
            .setPosition({0.0f, -0.25f, 0.0f});
        constexpr int kMarkers = 12;
        for (int i = 0; i < kMarkers; ++i) {
            // `i` becomes a float before the division; as whole numbers every step would round
            // down to 0. Marker 3 stands at a quarter turn, close to x 0 and z 5.
            const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / kMarkers;
            auto mesh = i % 2 == 0 ? ef::Mesh::box({0.9f, 0.9f, 0.9f}) : ef::Mesh::sphere(0.5f);
            auto& marker = addShape(w, "Marker " + std::to_string(i), std::move(mesh),
                                    hue(static_cast<float>(i) / kMarkers));
            marker.transform().setPosition({5.0f * ef::math::cos(angle), 0.5f, 5.0f * ef::math::sin(angle)});
            // Each marker turns faster than the one before, from 30 degrees per second for the
            // first to 360 for the last.
            marker.addComponent<Spinner>().degreesPerSecond = 30.0f * static_cast<float>(i + 1);
        }

        auto& canvas = w.createEntity("Canvas");
        canvas.addComponent<ef::Canvas>();
        auto& bar = w.createEntity("Bar", &canvas);
        auto& barRect = bar.addComponent<ef::RectTransform>();
        // Both anchors are the same point, so the bar keeps its size of 400 by 40 and does not
        // stretch with the canvas.
        barRect.anchorMin = barRect.anchorMax = {0.5f, 1.0f};
        barRect.anchoredPosition = {0.0f, -60.0f};
        barRect.sizeDelta = {400.0f, 40.0f};
        auto& fill = bar.addComponent<ef::Image>();
        fill.colour = {1.0f, 0.78f, 0.15f, 1.0f};
        fill.imageType = ef::ImageType::Filled;
        fill.setFillAmount(0.6f);
        auto& title = w.createEntity("Title", &canvas);
        auto& titleRect = title.addComponent<ef::RectTransform>();
        titleRect.anchorMin = titleRect.anchorMax = {0.5f, 1.0f};
        titleRect.anchoredPosition = {0.0f, -120.0f};
        titleRect.sizeDelta = {500.0f, 60.0f};
        auto& text = title.addComponent<ef::Text>();
        text.text = "Edgefall";
        text.fontSize = 48;
        text.colour = {1.0f, 1.0f, 1.0f, 1.0f};
        text.alignment = ef::TextAlignment::MiddleCenter;
        return true;
    });
}

}  // namespace edgefall
