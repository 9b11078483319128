#pragma once
// Spinner: turns its entity about the world's up axis at a steady rate (a coin on the arena catching the
// light). Presentation only.

#include "platform/core/Component.h"

class Spinner : public ef::ComponentOf<Spinner> {
public:
    static void describe(ef::TypeBuilder<Spinner>& t);

    float degreesPerSecond = 180.0f;  // about world up; negative turns the other way

    void onUpdate(float frameSeconds) override;
};
