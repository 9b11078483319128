#pragma once
// A component that writes every hook it receives into a shared journal, for tests of hook order.

#include <string>
#include <vector>

#include "platform/core/World.h"

namespace eftest {

using Journal = std::vector<std::string>;

class HookRecorder : public ef::ComponentOf<HookRecorder> {
public:
    static void describe(ef::TypeBuilder<HookRecorder>& t) {
        t.name("HookRecorder");
        t.operation("Ping", &HookRecorder::Ping);
    }

    Journal* journal = nullptr;
    std::string label;
    int pings = 0;

    void Ping() {
        ++pings;
        record("ping");
    }
    void onCreate() override { record("create"); }
    void onEnable() override { record("enable"); }
    void onDisable() override { record("disable"); }
    void onStart() override { record("start"); }
    void onUpdate(float) override { record("update"); }
    void onFixedUpdate(float) override { record("fixed"); }
    void onDestroy() override { record("destroy"); }
    void onApplicationPause(bool paused) override { record(paused ? "pause" : "resume"); }
    void onQuit() override { record("quit"); }

private:
    void record(const char* hook) {
        if (journal) journal->push_back(label + ":" + hook);
    }
};

// Adds a recorder labelled `label` to `entity`.
inline HookRecorder& record(ef::Entity& entity, Journal& journal, std::string label) {
    ef::World::ConstructionBatch batch(entity.world());  // hooks run when both fields are set
    auto& r = entity.addComponent<HookRecorder>();
    r.journal = &journal;
    r.label = std::move(label);
    return r;
}

// The journal entries whose hook is one of `hooks` (e.g. {"create", "enable"}).
inline Journal only(const Journal& journal, std::initializer_list<const char*> hooks) {
    Journal out;
    for (const auto& line : journal) {
        for (const char* h : hooks) {
            if (line.size() > std::string(h).size() && line.ends_with(std::string(":") + h))
                out.push_back(line);
        }
    }
    return out;
}

}  // namespace eftest
