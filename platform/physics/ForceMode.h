#pragma once
// How Rigidbody::addForce reads its vector.

namespace ef {

enum class ForceMode {
    Force,           // newtons, applied over the next physics step: Δv = F·dt / m
    Impulse,         // newton-seconds, applied at once: Δv = J / m
    VelocityChange,  // metres per second, applied at once whatever the mass: Δv = v
    Acceleration,    // metres per second², applied over the next physics step whatever the mass: Δv = a·dt
};

}  // namespace ef
