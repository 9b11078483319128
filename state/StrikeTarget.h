#pragma once
// What can be struck by the player's tool, its missiles and the traps: the enemy. The strikers find it on
// the object they touched (entity.getComponent<StrikeTarget>()) and call the hit that fits; each hit stops
// the target's chase and throws it with impulses (newton-seconds) along the striker's directions.

namespace ef {
class Entity;
}

class StrikeTarget {
public:
    // A trap `t` strikes: a push along the target's own up and right directions.
    virtual void HitByTraps(ef::Entity& t) = 0;
    // A missile `t` bursts nearby: pushes along its forward and up directions.
    virtual void HitByMissle(ef::Entity& t, bool forcebool) = 0;
    // The player `t`'s tool strikes (forcebool: with the fixed fever impulses): pushes along its forward
    // and up directions.
    virtual void HitByBigObject(ef::Entity& t, bool forcebool) = 0;

protected:
    StrikeTarget() = default;
    StrikeTarget(const StrikeTarget&) = default;
    StrikeTarget& operator=(const StrikeTarget&) = default;
    ~StrikeTarget() = default;
};
