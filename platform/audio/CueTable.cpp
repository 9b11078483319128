/*
 * Turns the JSON text of a cue table into a CueTable, or into an error naming the place of the
 * first problem found. The helpers throw a CueError as soon as a check fails, and parseCueTable
 * catches it and returns an Error, so a half-filled table never reaches the caller. Cues are read
 * before scenes, because each scene's music is looked up among the cues already in the table.
 */
#include "platform/audio/CueTable.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"

namespace ef {

namespace {

using Json = nlohmann::json;

// The cue table is a few kilobytes of names and numbers.
constexpr JsonLimits kCueTableLimits{std::size_t{1} << 20, 16};
constexpr float kLowestPitch = 0.25f;  // playback-rate factors a cue may ask for
constexpr float kHighestPitch = 4.0f;

// Thrown by value and not derived from std::exception, so parseCueTable needs a catch of its own
// for it. The place is a JSON pointer, empty for the root.
struct CueError {
    std::string place;
    std::string message;
};

// Being noreturn, it lets the callers below go on without an else: after a check, the value has
// the type or range they need.
[[noreturn]] void fail(std::string place, std::string message) {
    throw CueError{std::move(place), std::move(message)};
}

void requireObject(const Json& value, const std::string& place) {
    if (!value.is_object()) fail(place, "expected an object");
}

// Refuses unlisted keys, so that a misspelt optional key such as "volum" is reported instead of
// silently leaving the default in force.
void allowOnly(const Json& object, const std::string& place, std::initializer_list<const char*> keys) {
    for (const auto& item : object.items()) {
        const std::string& key = item.key();  // a plain name: clang 14's lambdas cannot capture a binding
        if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; }))
            fail(place + "/" + key, "unknown key");
    }
}

// Uses %g so that a bound reads as "0.25" in a message, where std::to_string would give
// "0.250000".
std::string plain(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

float numberIn(const Json& value, const std::string& place, float low, float high) {
    if (!value.is_number()) fail(place, "expected a number");
    const double v = value.get<double>();
    // Written as a negated range test so that a NaN, which fails both comparisons, is refused too.
    if (!(v >= low && v <= high)) fail(place, "expected a number from " + plain(low) + " to " + plain(high));
    return static_cast<float>(v);
}

std::vector<std::string> clipsOf(const Json& cue, const std::string& place) {
    const auto it = cue.find("clips");
    if (it == cue.end()) fail(place, "missing \"clips\"");
    if (!it->is_array() || it->empty()) fail(place + "/clips", "expected a list of clip file names");
    std::vector<std::string> clips;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& clip = (*it)[i];
        const std::string at = place + "/clips/" + std::to_string(i);
        // Refusing the empty name here is also what makes name.front() below valid.
        if (!clip.is_string() || clip.get<std::string>().empty()) fail(at, "expected a clip file name");
        const std::string name = clip.get<std::string>();
        // Clips sit in the audio folder itself: no paths out of it.
        if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
            name.front() == '.')
            fail(at, "a clip is a file name in the audio folder, not a path");
        clips.push_back(name);
    }
    return clips;
}

// A limit must give both keys: neither the count nor the window means anything alone. Leaving out
// the whole limit keeps RateLimit's zero plays, which stands for no limit.
RateLimit limitOf(const Json& limit, const std::string& place) {
    requireObject(limit, place);
    allowOnly(limit, place, {"plays", "seconds"});
    if (!limit.contains("plays") || !limit.contains("seconds"))
        fail(place, "expected \"plays\" and \"seconds\"");
    const Json& plays = limit["plays"];
    // The range is checked as long long before the value is narrowed to int; otherwise 4294967297
    // could wrap to 1 and pass. A number written as 3.0 is not an integer to the JSON library and
    // is refused.
    if (!plays.is_number_integer() || plays.get<long long>() < 1 || plays.get<long long>() > 64)
        fail(place + "/plays", "expected a whole number from 1 to 64");
    return {plays.get<int>(), numberIn(limit["seconds"], place + "/seconds", 0.001f, 60.0f)};
}

// Starts from a default Cue and overwrites only what the JSON gives, so absent keys keep the
// defaults of the struct, including the Effects bus.
Cue effectCue(const std::string& name, const Json& value, const std::string& place) {
    requireObject(value, place);
    allowOnly(value, place, {"clips", "volume", "pitch", "limit", "cooldown", "priority"});
    Cue cue;
    cue.name = name;
    cue.clips = clipsOf(value, place);
    if (value.contains("volume")) cue.volume = numberIn(value["volume"], place + "/volume", 0.0f, 1.0f);
    if (value.contains("pitch")) {
        const Json& pitch = value["pitch"];
        if (!pitch.is_array() || pitch.size() != 2) fail(place + "/pitch", "expected [lowest, highest]");
        cue.pitchLow = numberIn(pitch[0], place + "/pitch/0", kLowestPitch, kHighestPitch);
        cue.pitchHigh = numberIn(pitch[1], place + "/pitch/1", kLowestPitch, kHighestPitch);
        // Equal ends are allowed and give a fixed pitch, as in [1, 1].
        if (cue.pitchHigh < cue.pitchLow) fail(place + "/pitch", "the highest pitch is below the lowest");
    }
    if (value.contains("limit")) cue.limit = limitOf(value["limit"], place + "/limit");
    if (value.contains("cooldown"))
        cue.cooldown = numberIn(value["cooldown"], place + "/cooldown", 0.0f, 60.0f);
    if (value.contains("priority")) {
        const Json& priority = value["priority"];
        if (!priority.is_number_integer() || priority.get<long long>() < 0 || priority.get<long long>() > 100)
            fail(place + "/priority", "expected a whole number from 0 to 100");
        cue.priority = priority.get<int>();
    }
    return cue;
}

Cue musicCue(const std::string& name, const Json& value, const std::string& place) {
    requireObject(value, place);
    // The keys for pitch, limit, cooldown and priority are errors here, so a music cue always
    // keeps their defaults.
    allowOnly(value, place, {"clips", "volume"});
    Cue cue;
    cue.name = name;
    cue.bus = AudioBus::Music;
    cue.clips = clipsOf(value, place);
    if (value.contains("volume")) cue.volume = numberIn(value["volume"], place + "/volume", 0.0f, 1.0f);
    return cue;
}

// Fills `table` in place and throws on the first problem. Each of the three sections may be
// absent, so "{}" gives an empty table.
void readTable(const Json& root, CueTable& table) {
    requireObject(root, "");
    allowOnly(root, "", {"effects", "music", "scenes"});
    const auto section = [&](const char* key, auto&& makeCue) {
        if (!root.contains(key)) return;
        const std::string place = std::string("/") + key;
        requireObject(root[key], place);
        for (const auto& [name, value] : root[key].items()) {
            // The search covers the cues of both sections, so a music cue cannot reuse an effect's
            // name; indexOf could only ever find the first of the two.
            if (table.indexOf(name) >= 0) fail(place + "/" + name, "a cue of this name is already defined");
            table.cues.push_back(makeCue(name, value, place + "/" + name));
        }
    };
    section("effects", effectCue);
    section("music", musicCue);
    if (!root.contains("scenes")) return;
    requireObject(root["scenes"], "/scenes");
    for (const auto& [scene, value] : root["scenes"].items()) {
        const std::string place = "/scenes/" + scene;
        if (!value.is_string()) fail(place, "expected the name of a music cue");
        const int index = table.indexOf(value.get<std::string>());
        // The index is tested for -1 first, since the cast would turn it into a huge subscript. A
        // scene naming an effect is refused just like one naming an unknown cue.
        if (index < 0 || table.cues[static_cast<std::size_t>(index)].bus != AudioBus::Music)
            fail(place, "\"" + value.get<std::string>() + "\" is not a cue of \"music\"");
        table.sceneMusic.push_back({scene, value.get<std::string>()});
    }
}

}  // namespace

// A linear search in table order. The returned index holds only as long as `cues` is not reordered
// or shortened.
int CueTable::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < cues.size(); ++i) {
        if (cues[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

std::string CueTable::musicFor(std::string_view scene) const {
    for (const SceneMusic& entry : sceneMusic) {
        if (entry.scene == scene) return entry.cue;
    }
    return {};
}

Result<CueTable> parseCueTable(std::string_view text, const std::string& file) {
    const Result<Json> root = parseJsonText<Json>(text, kCueTableLimits);
    if (!root) return Error{file, root.error().place, "not valid JSON: " + root.error().message};
    CueTable table;
    try {
        readTable(root.value(), table);
    } catch (const CueError& e) {
        // A problem with the root itself, such as a list instead of an object, has an empty place
        // and is shown as "/".
        return Error{file, e.place.empty() ? std::string("/") : e.place, e.message};
    } catch (const Json::exception& e) {  // a check the reader above did not foresee
        return Error{file, "", std::string("cannot be read: ") + e.what()};
    }
    return table;
}

}  // namespace ef
