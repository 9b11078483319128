/*
 * Opens a mixer backend and hands its ownership to the world's AudioService, then withdraws it on
 * destruction, so the world must outlive this object.
 */
#include "app/window/SoundDevice.h"

#include <string>

#include "platform/audio/AudioService.h"
#include "platform/backends/mixer/MixerBackend.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace edgefall {

SoundDevice::SoundDevice(ef::World& world) : world_(world) {
    if (ef::Result<std::unique_ptr<ef::MixerBackend>> device = ef::MixerBackend::open()) {
        world_.module<ef::AudioService>().setBackend(std::move(device).value());
    } else {
        ef::log::warning("no sound device (" + device.error().line() + "); the game runs silent");
    }
}

SoundDevice::~SoundDevice() {
    // Runs even if opening failed, when the constructor had left the service's backend untouched.
    world_.module<ef::AudioService>().setBackend(nullptr);
}

}  // namespace edgefall
