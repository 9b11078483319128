#pragma once
// The follow camera: a fixed distance behind the player along world z, level with it on x, at its own
// height, while the match runs.

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"

class CameraScript : public ef::ComponentOf<CameraScript> {
public:
    static void describe(ef::TypeBuilder<CameraScript>& t);

    ef::Ref<ef::Entity> player;  // the player character to follow
    float zposition = 0.0f;      // the camera's z of the last update
    float Distnace = 3.0f;       // metres behind the player along world z

    void onUpdate(float frameSeconds) override;
};
