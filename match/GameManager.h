#pragma once
// The match-state singleton of the level scene: the match state, the carried tool and the fever meter.

#include <vector>

#include "match/state/MatchTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace ef {
class Animator;
class Image;
}  // namespace ef

class Player;
class ToolProperties;

class GameManager : public ef::ComponentOf<GameManager> {
public:
    using GameState = ::GameState;
    using ToolType = ::ToolType;

    static void describe(ef::TypeBuilder<GameManager>& t);

    // The live instance, set when the component is created; reads as missing once it is destroyed.
    static ef::Ref<GameManager> Instance;

    int NumberOfEnemey = 0;                          // knock-outs counted towards the fever meter
    ToolType SelectedType = ToolType::Tool1;         // the tool in use
    GameState gameState = GameState::pause;          // match state; the player's set-up enters start
    ef::Ref<Player> playerScript;                    // the player's controller
    ef::Ref<ef::Image> FevarBar;                     // the fever meter; its fill amount is the meter value
    ef::Ref<ef::Animator> FeverBarAnimator;          // enabled while the meter is full
    std::vector<ef::Ref<ToolProperties>> _toolProperties;  // per tool: fever visuals
    int ToolNumber = 0;                              // tool index from "ToolNumber"
    std::vector<ef::Ref<ef::Entity>> Tools;          // per tool: the carried tool object
    float val = 0.0f;                                // meter gain per knock-out

    // Start-up: loads the saved tool and activates the player and that tool.
    void onCreate() override;

    // Sizes the meter step `val` from the first wave.
    void FillMeter();
    // Redraws the meter and the tool's fever look after a knock-out.
    void FilltheMeter();
    // Starts the post-strike routine Le(Len, b).
    void AfterForceState(float Len, bool b);
    // Post-strike routine: closes the strike window after `v` seconds and ends a fever strike.
    ef::Routine Le(float v, bool isTooactive);

    // The per-tool index for ToolNumber: values of 3 and more use the last tool.
    int toolIndex() const;
};
