#pragma once
// The part of the game manager's record that the player, its tools, the enemies and the interface read
// and write: the match state, the carried tool, the fever meter and the player. GameManager carries it
// (its fields keep their names there); MatchState hands it to whoever asks in the same world.

#include "platform/core/Ref.h"
#include "state/MatchTypes.h"

namespace ef {
class Component;
class Image;
}  // namespace ef

class MatchRecord {
public:
    int NumberOfEnemey = 0;                   // knock-outs counted towards the fever meter
    ToolType SelectedType = ToolType::Tool1;  // the tool in use
    GameState gameState = GameState::pause;   // match state; the player's set-up enters start
    ef::Ref<ef::Image> FevarBar;              // the fever meter; its fill amount is the meter value
    int ToolNumber = 0;                       // tool index from "ToolNumber"

    // The per-tool index for ToolNumber: values of 3 and more use the last tool.
    int toolIndex() const;
    // The meter value (FevarBar's fill amount, 0..1); 0 without a meter.
    float feverMeter() const;
    // Whether the meter is full: the next strike is a fever strike.
    bool feverMeterFull() const { return feverMeter() >= 1.0f; }
    // Empties the meter and its knock-out count, as a fever strike uses them.
    void emptyFeverMeter();

    // The player's controller (GameManager::playerScript); null when there is none.
    virtual ef::Component* playerComponent() const = 0;

protected:
    MatchRecord() = default;
    MatchRecord(const MatchRecord&) = default;
    MatchRecord& operator=(const MatchRecord&) = default;
    ~MatchRecord() = default;
};
