/*
 * Gives no input and stops playing once kStandSeconds have passed.
 */
#include "app/bot/StandingPlayer.h"

namespace edgefall::bot {

void StandingPlayer::playFrame(const GamePlay& /*play*/, ef::InputState& /*input*/) {
    if (levelSeconds() >= kStandSeconds) stopPlaying("stood");
}

}  // namespace edgefall::bot
