#pragma once
// Starts the second analytics SDK when its scene starts. It has no per-frame work, so it declares no
// per-frame hook and the engine never calls it each frame.

#include "platform/core/Component.h"

class Corvane_Game_Analytics : public ef::ComponentOf<Corvane_Game_Analytics> {
public:
    static void describe(ef::TypeBuilder<Corvane_Game_Analytics>& type);

    // Before the first frame: initialises the second analytics SDK.
    void onStart() override;
};
