// The SDL_mixer backend on SDL's dummy driver (no sound device needed): the device plays our mix in real
// time, so a short voice runs out while a long one plays on; a pause holds every voice where it is; music
// loops until stopped.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "platform/audio/AudioService.h"
#include "platform/backends/mixer/MixerBackend.h"
#include "tests/support/FailureText.h"

namespace {

using namespace std::chrono_literals;

std::shared_ptr<const ef::AudioClip> clipOf(double seconds) {
    auto clip = std::make_shared<ef::AudioClip>();
    clip->name = "tone.wav";
    clip->samples.assign(static_cast<std::size_t>(seconds * clip->sampleRate), 1000);
    return clip;
}

TEST(MixerBackend, PlaysOurMixOnTheDummyDriver) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ef::Result<std::unique_ptr<ef::MixerBackend>> opened = ef::MixerBackend::open();
    ASSERT_EQ(eftest::failureOf(opened), "");
    const std::unique_ptr<ef::MixerBackend> device = std::move(opened).value();

    device->playVoice(3, clipOf(5.0), 1.08f, 0.5f);
    device->playVoice(5, clipOf(0.05), 1.0f, 1.0f);
    device->playMusic(clipOf(0.1), 1.0f);
    EXPECT_TRUE(device->voicePlaying(3));
    EXPECT_TRUE(device->voicePlaying(5));

    std::this_thread::sleep_for(400ms);
    device->update(0.4f);
    EXPECT_FALSE(device->voicePlaying(5)) << "mixed to its end";
    EXPECT_TRUE(device->voicePlaying(3));
    EXPECT_TRUE(device->musicPlaying()) << "a loop, four times over by now";
    EXPECT_GT(device->levels().samples, 0);

    device->setPaused(true);
    const auto mixedBefore = device->levels().samples;
    device->playVoice(6, clipOf(0.05), 1.0f, 1.0f);
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(device->voicePlaying(6)) << "held by the pause";
    EXPECT_EQ(device->levels().samples, mixedBefore) << "nothing mixed while paused";
    device->setPaused(false);
    device->stopMusic();
    EXPECT_FALSE(device->musicPlaying());
}

TEST(MixerBackend, NoDeviceIsAnErrorNotACrash) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const ef::Result<std::unique_ptr<ef::MixerBackend>> opened = ef::MixerBackend::open();
    ASSERT_FALSE(opened);
    EXPECT_FALSE(opened.error().message.empty());
}

}  // namespace
