/*
 * Holds an agent's tuning and destination and leaves the walking to NavigationSystem. Setters
 * store values and, where the crowd keeps a copy, raise a flag that handOver clears during a later
 * navigation update. Enabling attaches the agent to the system and disabling detaches it; the
 * destination survives both.
 */
#include "platform/navigation/NavAgent.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/navigation/NavigationSystem.h"

namespace ef {

namespace {

// Footprints and heights below this are raised to it, metres.
constexpr float kMinSize = 0.01f;

}  // namespace

void NavAgent::describe(TypeBuilder<NavAgent>& type) {
    type.name("NavAgent");
    type.field("speed", &NavAgent::speed_);
    type.field("acceleration", &NavAgent::acceleration_);
    type.field("angularSpeed", &NavAgent::angularSpeed_);
    type.field("radius", &NavAgent::radius_);
    type.field("height", &NavAgent::height_);
    type.field("stoppingDistance", &NavAgent::stoppingDistance_);
    type.field("baseOffset", &NavAgent::baseOffset_);
    type.field("updateRotation", &NavAgent::updateRotation_);
}

void NavAgent::setSpeed(float metresPerSecond) {
    // With zero as the first argument, std::max turns NaN into 0 as well as negatives such as -2.
    speed_ = std::max(0.0f, metresPerSecond);
    parametersChanged();
}

void NavAgent::setAcceleration(float metresPerSecondSquared) {
    acceleration_ = std::max(0.0f, metresPerSecondSquared);
    parametersChanged();
}

void NavAgent::setAngularSpeed(float degreesPerSecond) {
    // Needs no flag: applyMovement reads the rate every frame, so 360 over a 0.02 s frame allows
    // 7.2 degrees.
    angularSpeed_ = std::max(0.0f, degreesPerSecond);
}

void NavAgent::setRadius(float metres) {
    radius_ = std::max(kMinSize, metres);
    parametersChanged();
}

void NavAgent::setHeight(float metres) {
    height_ = std::max(kMinSize, metres);
    parametersChanged();
}

void NavAgent::setStoppingDistance(float metres) {
    stoppingDistance_ = std::max(0.0f, metres);
}

void NavAgent::setBaseOffset(float metres) {
    baseOffset_ = metres;
}

void NavAgent::parametersChanged() {
    parametersChanged_ = true;
}

bool NavAgent::setDestination(Vec3 worldPosition) {
    // Told the same destination again (a chaser is told every frame): nothing to hand over or look up.
    const bool same = destination_ && *destination_ == worldPosition;
    if (!same) {
        destination_ = worldPosition;
        destinationChanged_ = true;
        destinationLocated_ = false;
    }
    // The destination stays stored despite the false result; place() flags it for the crowd again
    // once the agent has footing.
    if (!isOnNavMesh()) return false;
    NavigationSystem* system = world().findModule<NavigationSystem>();
    return system && system->locateDestination(*this);
}

void NavAgent::resetPath() {
    destination_.reset();
    // With no destination stored, this flag makes handOver reset the crowd's move target; without
    // it the agent would keep walking to the old point.
    destinationChanged_ = true;
    destinationLocated_ = false;
}

bool NavAgent::isOnNavMesh() const {
    return onNavMesh_ && isActiveAndEnabled();
}

void NavAgent::onEnable() {
    world().module<NavigationSystem>().attach(*this);
}

void NavAgent::onDisable() {
    if (NavigationSystem* system = world().findModule<NavigationSystem>()) system->detach(*this);
    onNavMesh_ = false;
    velocity_ = Vec3(0.0f);
}

}  // namespace ef
