#include "app/window/SoundDevice.h"

#include <string>

#include "platform/audio/AudioService.h"
#include "platform/backends/mixer/MixerBackend.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace edgefall {

SoundDevice::SoundDevice(ef::World& world) : world_(world) {
    std::string error;
    if (auto device = ef::MixerBackend::open(error)) {
        world_.module<ef::AudioService>().setBackend(std::move(device));
    } else {
        ef::log::warning("no sound device (" + error + "); the game runs silent");
    }
}

SoundDevice::~SoundDevice() {
    world_.module<ef::AudioService>().setBackend(nullptr);
}

}  // namespace edgefall
