#pragma once
// A headless world with physics, helpers that build bodies and colliders in code, and a component that
// writes the contact and trigger events it receives into a journal.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace eftest {

using Journal = std::vector<std::string>;

// Records "<label>:<event>:<other entity>" for every contact and trigger event.
class EventRecorder : public ef::ComponentOf<EventRecorder> {
public:
    static void describe(ef::TypeBuilder<EventRecorder>& t) { t.name("EventRecorder"); }

    Journal* journal = nullptr;
    ef::Contact lastContact;

    void onContactBegin(const ef::Contact& c) override { note("contactBegin", c); }
    void onContactEnd(const ef::Contact& c) override { note("contactEnd", c); }
    void onTriggerBegin(const ef::Contact& c) override { note("triggerBegin", c); }
    void onTriggerEnd(const ef::Contact& c) override { note("triggerEnd", c); }

private:
    void note(const char* event, const ef::Contact& c) {
        lastContact = c;
        if (journal) journal->push_back(entity().name() + ":" + event + ":" + c.other->name());
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    ef::World world;
    ef::PhysicsWorld& physics = world.module<ef::PhysicsWorld>();
    Journal journal;

    ef::Entity& entityAt(const std::string& name, ef::Vec3 position, ef::Entity* parent = nullptr) {
        ef::Entity& e = world.createEntity(name, parent);
        e.transform().setPosition(position);
        return e;
    }
    // A static box whose top face is at y = 0, 40 m square.
    ef::BoxCollider& floor() {
        auto& box = entityAt("floor", {0, -0.5f, 0}).addComponent<ef::BoxCollider>();
        box.setSize({40, 1, 40});
        return box;
    }
    ef::BoxCollider& box(ef::Entity& e, ef::Vec3 size = ef::Vec3(1.0f), ef::Vec3 center = ef::Vec3(0.0f)) {
        ef::World::ConstructionBatch batch(world);  // enabled with its fields set
        auto& b = e.addComponent<ef::BoxCollider>();
        b.setSize(size);
        b.setCenter(center);
        return b;
    }
    ef::SphereCollider& sphere(ef::Entity& e, float radius = 0.5f, bool trigger = false) {
        ef::World::ConstructionBatch batch(world);
        auto& s = e.addComponent<ef::SphereCollider>();
        s.setRadius(radius);
        s.setTrigger(trigger);
        return s;
    }
    ef::Rigidbody& body(ef::Entity& e, float mass = 1.0f, bool gravity = true) {
        ef::World::ConstructionBatch batch(world);
        auto& rb = e.addComponent<ef::Rigidbody>();
        rb.setMass(mass);
        rb.setUseGravity(gravity);
        return rb;
    }
    EventRecorder& recorder(ef::Entity& e) {
        auto& r = e.addComponent<EventRecorder>();
        r.journal = &journal;
        return r;
    }
    // One physics step in a frame of exactly one step.
    void stepOnce() { world.step(ef::Clock::kFixedStep); }
    void steps(int count) {
        for (int i = 0; i < count; ++i) stepOnce();
    }
};

}  // namespace eftest
