#pragma once
// The sound device for the length of a windowed run: the world's audio plays through SDL_mixer's device,
// and through the recording null backend again before SDL shuts down. Without a device the run is silent.

namespace ef {
class World;
}

namespace edgefall {

class SoundDevice {
public:
    explicit SoundDevice(ef::World& world);
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

private:
    ef::World& world_;
};

}  // namespace edgefall
