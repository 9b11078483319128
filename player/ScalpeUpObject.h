#pragma once
// The strike detector on each tool: while its window is open it hits every enemy in an oriented box
// around itself, every physics step.

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Layers.h"
#include "platform/core/Ref.h"

namespace ef {
class Rigidbody;
}

class Player;

class ScalpeUpObject : public ef::ComponentOf<ScalpeUpObject> {
public:
    static void describe(ef::TypeBuilder<ScalpeUpObject>& t);

    ef::Ref<ef::Entity> _player;            // the player character: the throw direction source
    ef::Ref<Player> _playerScript;          // the Player of _player, taken before the first frame
    bool isfire = false;                    // the strike window
    ef::LayerMask _layer = ef::kAllLayers;  // layers the box query searches

    void onStart() override;
    void onFixedUpdate(float stepSeconds) override;

    // Half extents of the strike box for the current tool, fever state and scale upgrade.
    ef::Vec3 boxHalfExtents() const;

private:
    ef::Ref<ef::Rigidbody> rb;  // no operation reads or writes it
    int ScaleLevel = 0;         // saved scale upgrade, held to 0..61
    float newsc = 0.0f;         // ScaleLevel * 0.025: growth of the box on every axis
};
