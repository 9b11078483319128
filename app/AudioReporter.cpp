#include "app/AudioReporter.h"

#include <nlohmann/json.hpp>

#include "platform/audio/AudioService.h"
#include "platform/audio/CaptureAudioBackend.h"
#include "platform/core/World.h"

namespace edgefall {

void reportAudio(ef::World& world, nlohmann::json& section) {
    ef::AudioService& audio = world.module<ef::AudioService>();
    nlohmann::json cues = nlohmann::json::array();
    for (const ef::AudioService::PlayedCue& played : audio.played()) {
        cues.push_back({{"name", played.name}, {"frame", played.frame}});
    }
    section["cues"] = std::move(cues);
    section["music"] = audio.music().empty() ? nlohmann::json(nullptr) : nlohmann::json(audio.music());
    section["paused"] = audio.paused();
    section["ducked"] = audio.musicDucked();
    section["volumes"] = {{"master", audio.volume(ef::AudioBus::Master)},
                          {"effects", audio.volume(ef::AudioBus::Effects)},
                          {"music", audio.volume(ef::AudioBus::Music)}};
    const ef::AudioService::Counts& counts = audio.counts();
    section["counts"] = {{"played", counts.played},
                         {"limited", counts.limited},
                         {"stolen", counts.stolen},
                         {"voiceless", counts.voiceless}};
    // A captured run (--capture-audio) also says what the sum of the voices did before the master limiter
    // (linear, 1 = full scale): how loud the mix would have been, and how often it would have clipped.
    if (const auto* capture = dynamic_cast<const ef::CaptureAudioBackend*>(&audio.backend())) {
        const ef::VoiceMixer::Levels& levels = capture->levels();
        section["mix"] = {{"samples", levels.samples},
                          {"loudest_before_limiter", levels.loudest},
                          {"over_ceiling_before_limiter", levels.overCeiling},
                          {"clipped_before_limiter", levels.overFullScale}};
    }
}

}  // namespace edgefall
