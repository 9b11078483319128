// The frame schedule: modules are called in their declared order within each slot, whatever order they
// were created in, also when one is created while the modules are being called; they are destroyed in
// the reverse order.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/World.h"

namespace {

using Calls = std::vector<std::string>;

// A module that writes "NAME:slot" for the slots it takes part in, and "NAME:gone" when destroyed.
template <ef::ModuleOrder Order>
class Recording : public ef::Module {
public:
    static constexpr ef::ModuleOrder kOrder = Order;
    explicit Recording(ef::World& world) : Module(world) {}
    ~Recording() override {
        if (calls) calls->push_back(name + ":gone");
    }
    void onInput() override { note("input"); }
    void onAnimation(float /*frameSeconds*/) override { note("animation"); }
    void onFrameEnd() override { note("end"); }

    Calls* calls = nullptr;
    std::string name;

private:
    void note(const char* slot) {
        if (calls) calls->push_back(name + ":" + slot);
    }
};

using Stores = Recording<ef::ModuleOrder::Prefs>;
using Animators = Recording<ef::ModuleOrder::Animation>;
using Pointer = Recording<ef::ModuleOrder::Pointer>;

// Creates Pointer on its first input slot, as a module asked for lazily by another module's hook would be.
class LateCreator : public ef::Module {
public:
    static constexpr ef::ModuleOrder kOrder = ef::ModuleOrder::Focus;
    explicit LateCreator(ef::World& world) : Module(world) {}
    void onInput() override {
        Pointer& late = world().module<Pointer>();
        late.calls = calls;
        late.name = "pointer";
    }
    Calls* calls = nullptr;
};

template <class T>
T& named(ef::World& world, Calls& calls, std::string_view name) {
    T& m = world.module<T>();
    m.calls = &calls;
    m.name = name;
    return m;
}

TEST(ModuleOrder, SlotsFollowTheScheduleNotTheCreationOrder) {
    Calls calls;
    {
        ef::World world;
        named<Pointer>(world, calls, "pointer");
        named<Animators>(world, calls, "animators");
        named<Stores>(world, calls, "stores");
        world.step();
        EXPECT_EQ(calls, (Calls{"stores:input", "animators:input", "pointer:input", "stores:animation",
                                "animators:animation", "pointer:animation", "stores:end", "animators:end",
                                "pointer:end"}));
        calls.clear();
    }
    EXPECT_EQ(calls, (Calls{"pointer:gone", "animators:gone", "stores:gone"}));
}

TEST(ModuleOrder, AModuleCreatedDuringASlotJoinsFromTheNextSlotInItsPlace) {
    Calls calls;
    ef::World world;
    named<Stores>(world, calls, "stores");
    world.module<LateCreator>().calls = &calls;
    world.step();
    // Created in the input slot: not called in it, but in every slot after, in its place.
    EXPECT_EQ(calls,
              (Calls{"stores:input", "stores:animation", "pointer:animation", "stores:end", "pointer:end"}));
    calls.clear();
    world.step();
    EXPECT_EQ(calls.front(), "stores:input");
    EXPECT_EQ(calls.at(1), "pointer:input");
    world.module<Pointer>().calls = nullptr;
    world.module<Stores>().calls = nullptr;
}

}  // namespace
