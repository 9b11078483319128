/*
 * Gives the scene loader's tests a closed set of component types, the registry that knows them and
 * a folder to load from. Each type's describe ties the names used in scene text to members, and
 * testRegistry makes those types available to a SceneLibrary. Values holds plain data, Links holds
 * references and bindings, and Target is what they point at and call. Target and Links also record
 * what happened to them, so a test can check order and arguments afterwards.
 */
#pragma once
// Component types that exist only for the loader's tests, and a data folder in a temporary directory.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Layers.h"
#include "platform/core/Prefab.h"
#include "platform/core/World.h"
#include "platform/ui/OperationBinding.h"
#include "tests/support/TempFolder.h"

namespace scenetest {

// The jump from 1 to 4 is deliberate for the tests: Flee is third in the list but has the value 4,
// so mixing up position and value fails, and 2 is a number that no name has.
enum class Mode { Idle = 0, Chase = 1, Flee = 4 };

// One field of every plain type the loader reads.
class Values : public ef::ComponentOf<Values> {
public:
    static void describe(ef::TypeBuilder<Values>& t) {
        t.name("Values");
        t.field("count", &Values::count);
        t.field("speed", &Values::speed);
        t.field("flag", &Values::flag);
        t.field("label", &Values::label);
        t.field("offset", &Values::offset);
        t.field("point", &Values::point);
        t.field("colour", &Values::colour);
        t.field("turn", &Values::turn);
        t.field("mode", &Values::mode);
        t.field("counts", &Values::counts);
        t.field("speeds", &Values::speeds);
        t.field("labels", &Values::labels);
        t.field("points", &Values::points);
        // The one field whose file name differs from its member, since "template" is a C++ keyword
        // and cannot name a member.
        t.field("template", &Values::prefab);
        t.field("mask", &Values::mask);
        t.field("masks", &Values::masks);
    }
    int count = 0;
    float speed = 0.0f;
    bool flag = false;
    std::string label;
    ef::Vec2 offset{0.0f};
    ef::Vec3 point{0.0f};
    // Alpha starts at 0, so the 1 that a test finds after giving three numbers was put there by
    // the loader.
    ef::Vec4 colour{0.0f};
    ef::Quat turn = ef::identityRotation();
    Mode mode = Mode::Idle;
    std::vector<int> counts;
    std::vector<float> speeds;
    std::vector<std::string> labels;
    std::vector<ef::Vec3> points;
    ef::PrefabPtr prefab;
    ef::LayerMask mask = 0;
    std::vector<ef::LayerMask> masks;
};

// Operations for bindings; records what it was called with.
class Target : public ef::ComponentOf<Target> {
public:
    static void describe(ef::TypeBuilder<Target>& t) {
        t.name("Target");
        t.operation("Poke", &Target::Poke);
        t.operation("Add", &Target::Add);
        t.operation("Scale", &Target::Scale);
        t.operation("Say", &Target::Say);
        t.operation("Toggle", &Target::Toggle);
        t.operation("Take", &Target::Take);
    }
    // Not listed in describe, so it is no field of the type; only the operations below fill it, in
    // the order they are called.
    std::vector<std::string> calls;
    void Poke() { calls.emplace_back("Poke"); }
    void Add(int n) { calls.push_back("Add " + std::to_string(n)); }
    void Scale(float f) { calls.push_back("Scale " + std::to_string(f)); }
    void Say(const std::string& s) { calls.push_back("Say " + s); }
    void Toggle(bool b) { calls.push_back(std::string("Toggle ") + (b ? "on" : "off")); }
    void Take(ef::Entity* e) { calls.push_back("Take " + (e ? e->name() : std::string("nothing"))); }
};

// References of every kind, and bindings.
class Links : public ef::ComponentOf<Links> {
public:
    static void describe(ef::TypeBuilder<Links>& t) {
        t.name("Links");
        t.field("entity", &Links::entity);
        t.field("entities", &Links::entities);
        t.field("target", &Links::target);
        t.field("targets", &Links::targets);
        t.field("onPress", &Links::onPress);
        t.field("onEvents", &Links::onEvents);
    }
    ef::Ref<ef::Entity> entity;
    std::vector<ef::Ref<ef::Entity>> entities;
    ef::Ref<Target> target;
    std::vector<ef::Ref<Target>> targets;
    ef::OperationBinding onPress;
    std::vector<ef::OperationBinding> onEvents;

    // What the reference pointed at when the component was created (references are set before hooks).
    std::string seenOnCreate;
    void onCreate() override { seenOnCreate = entity ? entity->name() : "nothing"; }
};

// The pairs repeat Mode's names and values by hand, so a new enumerator needs its pair here too.
// The registry is returned by value, and the caller must keep it for as long as a library uses it.
inline ef::ComponentRegistry testRegistry() {
    ef::ComponentRegistry registry;
    registry.add<Values>();
    registry.add<Target>();
    registry.add<Links>();
    registry.addEnum<Mode>({{"Idle", 0}, {"Chase", 1}, {"Flee", 4}});
    return registry;
}

// A data folder of its own (a fresh scratch folder with scenes/ and prefabs/), removed afterwards.
class TempDataFolder {
public:
    TempDataFolder() {
        std::filesystem::create_directories(path() / "scenes");
        std::filesystem::create_directories(path() / "prefabs");
    }
    const std::filesystem::path& path() const { return scratch_.path(); }
    // Takes a path relative to the data folder, and replaces a file that is already there. The
    // stream is a temporary, so it is flushed and closed before write returns and the loader can
    // read the text at once.
    void write(const std::string& file, const std::string& text) const {
        std::ofstream(path() / file) << text;
    }

private:
    eftest::TempFolder scratch_;
};

}  // namespace scenetest
