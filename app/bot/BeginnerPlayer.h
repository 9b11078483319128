#pragma once
// The beginner: plays as someone new to the game. It walks towards where the level goes on (the
// next-round trigger, then the finish) over the floor it sees, picks up the coins it passes, and when an
// enemy comes close it turns to it and stops to swing (the character swings while it stands; some
// beginners press Space as well). It plans no pushes: it never lines an enemy up with an edge, it reacts
// late, it walks unsteadily, and it stands to swing for a while of its own whether the enemy is still
// there or not. Those habits are drawn from its seed, so that ten seeds are ten different beginners.

#include <cstdint>

#include "app/bot/FloorRoute.h"
#include "app/bot/TestPlayer.h"

namespace edgefall::bot {

class BeginnerPlayer final : public TestPlayer {
public:
    static constexpr double kGiveUpSeconds = 240.0;  // simulated: a level not won by then is put down

    BeginnerPlayer(int levels, std::uint32_t seed, std::ostream* out);

protected:
    void playFrame(const GamePlay& play, ef::InputState& input) override;
    void levelBegan() override;
    void viewReady() override;
    const char* name() const override { return "beginner"; }
    std::vector<std::pair<std::string, long long>> summaryExtras() const override;

private:
    // How this beginner plays, drawn from its seed.
    struct Habits {
        double reactionSeconds;  // from an enemy coming close to turning to it
        float noticeRange;       // metres: an enemy this close is swung at
        double swingSeconds;     // how long it stands to swing
        double walkOnSeconds;    // how long it walks on after a swing before it stops again
        float unsteadiness;      // degrees its walk wanders either way
        float pace;       // how far it pushes the stick when it walks, 0..1 (a thumb rarely goes all the way)
        float coinRange;  // metres: a coin this close draws it off its way
        bool pressesSpace;  // strikes with the key too, not only by standing
    };
    enum class Action { Walking, Turning, Swinging };

    // A generator of its own (the standard distributions differ between libraries): 0..1.
    float draw();
    void walk(const GamePlay& play, ef::Vec3 at, ef::InputState& input);
    // The coin it goes for: a live one within reach of its habits that it has not given up on, nearest
    // first; null for none.
    ef::Entity* coinInReach(const GamePlay& play, ef::Vec3 at) const;
    // Where to walk to sweep `coin` up with the tool, which the character carries on its right.
    static ef::Vec3 sweepPoint(ef::Vec3 at, ef::Vec3 coin);
    // The nearest enemy still standing on the arena, and how far it is (metres).
    ef::Entity* nearestEnemy(const GamePlay& play, ef::Vec3 at, float& distance) const;

    std::uint32_t seed_;
    std::uint32_t state_;
    Habits habits_{};
    Action action_ = Action::Walking;
    double actionUntil_ = 0.0;    // simulated seconds
    double noticedAt_ = -1.0;     // when the enemy now close first came close; -1 for none
    double walkOnUntil_ = 0.0;    // no new swing before this
    double wanderUntil_ = 0.0;    // when its walk next changes its wander
    float wander_ = 0.0f;         // degrees
    ef::Ref<ef::Entity> target_;  // the enemy it turns to
    ef::Ref<ef::Entity> coin_;    // the coin it is after, since `coinSince_`
    double coinSince_ = 0.0;
    std::vector<ef::Ref<ef::Entity>> missedCoins_;  // coins it went for too long without getting them
    bool strikeNext_ = false;                       // Space goes down in the coming frame
    FloorRoute route_;                              // over the current level's floor
};

}  // namespace edgefall::bot
