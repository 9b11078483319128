/*
 * Copies the current state of the audio service into one JSON section: the cues, the music, the
 * flags, the bus volumes and the counters. It only reads from the service, and what it stores are
 * values, so the section does not change when the audio moves on.
 */
#include "app/AudioReporter.h"

#include <nlohmann/json.hpp>

#include "platform/audio/AudioService.h"
#include "platform/core/World.h"

namespace edgefall {

void reportAudio(ef::World& world, nlohmann::json& section) {
    const ef::AudioService& audio = world.module<ef::AudioService>();
    nlohmann::json cues = nlohmann::json::array();
    for (const ef::AudioService::PlayedCue& played : audio.played()) {
        cues.push_back({{"name", played.name}, {"frame", played.frame}});
    }
    section["cues"] = std::move(cues);
    // Both arms are spelled out as json because nullptr and a string have no common type for the
    // conditional.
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
}

}  // namespace edgefall
