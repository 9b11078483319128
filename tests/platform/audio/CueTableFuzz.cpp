// libFuzzer target: any bytes as the cue table. Reading must refuse them in one printable line naming the
// file, or give a table every cue of which can be played: clips named, volume, pitch and limits in range,
// and every scene's music a music cue.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/audio/CueTable.h"
#include "tests/support/FailureText.h"

namespace {

bool playable(const ef::Cue& cue) {
    return !cue.clips.empty() && cue.volume >= 0.0f && cue.volume <= 1.0f && cue.pitchLow >= 0.25f &&
           cue.pitchLow <= cue.pitchHigh && cue.pitchHigh <= 4.0f && cue.limit.plays >= 0 &&
           cue.cooldown >= 0.0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ef::Result<ef::CueTable> table = ef::parseCueTable(text, "fuzz.cues.json");
    if (!table) {
        const std::string line = table.error().line();
        if (!eftest::isOnePrintableLine(line) || line.rfind("fuzz.cues.json: ", 0) != 0) std::abort();
        return 0;
    }
    for (const ef::Cue& cue : table.value().cues) {
        if (!playable(cue) || table.value().indexOf(cue.name) < 0) std::abort();
    }
    for (const auto& music : table.value().sceneMusic) {
        const int index = table.value().indexOf(music.cue);
        if (index < 0 || table.value().cues[static_cast<std::size_t>(index)].bus != ef::AudioBus::Music)
            std::abort();
    }
    return 0;
}
