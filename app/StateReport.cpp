/*
 * Builds a JSON picture of the world and writes it to a file. The write goes through snapshot,
 * which sets the engine's fields first and then runs the reporters in the order they were added,
 * each filling a fresh object of its own.
 */
#include "app/StateReport.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"

namespace edgefall {

namespace {

// Appends the entity, then its children depth first, so a parent stands before its descendants.
// Names are joined with slashes: root A with child B gives "A" and "A/B", and siblings of one name
// share a path.
void addEntity(const ef::Entity& entity, const std::string& parentPath, nlohmann::json& list) {
    const std::string path = parentPath.empty() ? entity.name() : parentPath + "/" + entity.name();
    const ef::Vec3 p = entity.transform().position();
    list.push_back({{"name", entity.name()},
                    {"path", path},
                    {"position", {p.x, p.y, p.z}},
                    {"active", entity.activeInHierarchy()}});
    for (int i = 0; i < entity.childCount(); ++i) addEntity(*entity.child(i), path, list);
}

// Live particles by the emitter that made them (the emitter may be gone: a collected coin's sparkle).
nlohmann::json particleGroups(const ef::World& world) {
    nlohmann::json groups = nlohmann::json::array();
    const ef::ParticleSystem* system = world.findModule<ef::ParticleSystem>();
    if (!system) return groups;
    for (const auto& group : system->groups()) {
        if (!group->particles.empty())
            groups.push_back({{"source", group->source}, {"live", group->particles.size()}});
    }
    return groups;
}

}  // namespace

void StateReport::add(std::string section, Reporter reporter) {
    reporters_.emplace_back(std::move(section), std::move(reporter));
}

void reportEngineState(ef::World& world, nlohmann::json& report) {
    report["scene"] = world.activeSceneName();
    report["frame"] = world.clock().frameCount();
    report["time"] = world.clock().time();
    nlohmann::json entities = nlohmann::json::array();
    for (const auto& root : world.roots()) addEntity(*root, "", entities);
    report["entities"] = std::move(entities);
    report["particles"] = particleGroups(world);
}

nlohmann::json StateReport::snapshot(ef::World& world) const {
    nlohmann::json report = nlohmann::json::object();
    reportEngineState(world, report);
    // The section is assigned as a key, so a later reporter of the same name replaces the earlier
    // one's object, and one named "scene" would replace the engine's field.
    for (const auto& [section, reporter] : reporters_) {
        nlohmann::json part = nlohmann::json::object();
        reporter(world, part);
        report[section] = std::move(part);
    }
    return report;
}

ef::Result<> StateReport::write(ef::World& world, const std::string& path) const {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return ef::Error{path, "", "cannot open the report for writing"};
    file << snapshot(world).dump(2) << '\n';
    // Pushes the buffered text out, so that a failed write, as on a full disk, shows in the stream
    // state tested next.
    file.flush();
    if (!file) return ef::Error{path, "", "writing the report failed"};
    return ef::Done{};
}

}  // namespace edgefall
