#pragma once
// The match-state singleton of the level scene: the match state, the carried tool and the fever meter.
// The part of its record that the player and the enemies read (MatchRecord) is reached through its world's
// MatchState; so are its knock-out and strike events (MatchListener).

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Entity.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "state/MatchListener.h"
#include "state/MatchRecord.h"
#include "state/MatchTypes.h"

namespace ef {
class Animator;
class Image;
class World;
}  // namespace ef

class Player;
class ToolProperties;

class GameManager : public ef::ComponentOf<GameManager>, public MatchRecord, public MatchListener {
public:
    using GameState = ::GameState;
    using ToolType = ::ToolType;

    static void describe(ef::TypeBuilder<GameManager>& t);

    // The live instance of `world`, set when the component is created; null once it is destroyed.
    static GameManager* Instance(const ef::World& world);

    // NumberOfEnemey, SelectedType, gameState, FevarBar and ToolNumber: MatchRecord.
    ef::Ref<Player> playerScript;                          // the player's controller
    ef::Ref<ef::Animator> FeverBarAnimator;                // enabled while the meter is full
    std::vector<ef::Ref<ToolProperties>> _toolProperties;  // per tool: fever visuals
    std::vector<ef::Ref<ef::Entity>> Tools;                // per tool: the carried tool object
    float val = 0.0f;                                      // meter gain per knock-out

    // Start-up: loads the saved tool and activates the player and that tool.
    void onCreate() override;
    // Leaves its world's match.
    void onDestroy() override;

    // Sizes the meter step `val` from the first wave.
    void FillMeter();
    // Redraws the meter and the tool's fever look after a knock-out.
    void FilltheMeter();
    // Starts the post-strike routine Le(Len, b).
    void AfterForceState(float Len, bool b);
    // Post-strike routine: closes the strike window after `v` seconds and ends a fever strike.
    ef::Routine Le(float v, bool isTooactive);

    ef::Component* playerComponent() const override;

    // A knock-out counts towards the meter and redraws it.
    void onKnockOut() override;
    // A strike starts the post-strike routine.
    void onStrike(float windowSeconds, bool twoPieceTool) override;
};
