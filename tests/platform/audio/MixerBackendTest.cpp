// The SDL_mixer backend on SDL's dummy driver (no sound device needed): voices and the music loop start,
// a finished voice is released, and everything pauses.

#include <gtest/gtest.h>

#include <SDL2/SDL_mixer.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "platform/backends/mixer/MixerBackend.h"
#include "tests/support/FailureText.h"

namespace {

std::shared_ptr<const ef::AudioClip> clipOf(double seconds) {
    auto clip = std::make_shared<ef::AudioClip>();
    clip->name = "tone.wav";
    clip->samples.assign(static_cast<std::size_t>(seconds * clip->sampleRate), 1000);
    return clip;
}

TEST(MixerBackend, PlaysVoicesAndMusicOnTheDummyDriver) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ef::Result<std::unique_ptr<ef::MixerBackend>> opened = ef::MixerBackend::open();
    ASSERT_EQ(eftest::failureOf(opened), "");
    const std::unique_ptr<ef::MixerBackend> mixer = std::move(opened).value();

    mixer->playVoice(3, clipOf(5.0), 1.08f, 0.5f);
    EXPECT_TRUE(Mix_Playing(3));
    EXPECT_EQ(Mix_Volume(3, -1), 64) << "half of the mixer's full volume";
    mixer->playMusic(clipOf(1.0), 1.0f);
    EXPECT_TRUE(Mix_Playing(ef::AudioService::kVoices)) << "the music's own channel";

    mixer->setPaused(true);
    EXPECT_TRUE(Mix_Paused(3));
    EXPECT_TRUE(Mix_Paused(ef::AudioService::kVoices));
    mixer->setPaused(false);
    EXPECT_FALSE(Mix_Paused(3));

    // The dummy device mixes in real time: a short clip runs out, a long one plays on.
    mixer->playVoice(5, clipOf(0.05), 1.0f, 1.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    mixer->update();
    EXPECT_FALSE(Mix_Playing(5));
    EXPECT_TRUE(Mix_Playing(3));
    mixer->stopMusic();
    EXPECT_FALSE(Mix_Playing(ef::AudioService::kVoices));
}

TEST(MixerBackend, NoDeviceIsAnErrorNotACrash) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const ef::Result<std::unique_ptr<ef::MixerBackend>> opened = ef::MixerBackend::open();
    ASSERT_FALSE(opened);
    EXPECT_FALSE(opened.error().message.empty());
}

}  // namespace
