/*
 * Turns the JSON description of an animator controller into an AnimatorController. Small readers
 * walk the parsed document, check each value together with its JSON path, and hand the result to
 * an AnimatorControllerBuilder. A reader that meets a bad value throws a Fault, and
 * parseAnimatorController turns it into an Error, so callers get a Result. Sections are read in a
 * fixed order, with transitions in a second pass over the states. Loading from disk only fetches
 * the text and passes it to the same parse.
 */
#include "platform/animation/AnimatorControllerFile.h"

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/animation/StateHookRegistry.h"
#include "platform/core/JsonText.h"
#include "platform/core/PrintableText.h"

namespace ef {

namespace {

using Json = nlohmann::json;

// A fault in the description, at a JSON path; caught at the top of the parse.
struct Fault {
    // Where the fault lies, such as "clips[0].tracks[1].keys"; it becomes the place in the
    // returned Error.
    std::string path;
    std::string expected;
};

// At the top level the path is empty and the key stands alone, so no path begins with a dot:
// "clips", but "states[1].name" one level down.
std::string member(const std::string& path, const char* key) {
    return path.empty() ? key : path + "." + key;
}
// The index counts from zero, as in the JSON array: the third clip is "clips[2]".
std::string element(const std::string& path, std::size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

// An object whose keys are all among `allowed`.
const Json& object(const Json& j, const std::string& path, std::initializer_list<const char*> allowed) {
    if (!j.is_object()) throw Fault{path.empty() ? "(top level)" : path, "expected an object"};
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (const char* a : allowed) known = known || key == a;
        // The fault points at the offending key itself, and the message lists the accepted keys so
        // that a misspelling is easy to spot. Keys that are absent are not noticed here;
        // required() reports those.
        if (!known) {
            std::string keys;
            for (const char* a : allowed) keys += std::string(keys.empty() ? "" : ", ") + a;
            throw Fault{member(path, key.c_str()), "unexpected key (expected one of: " + keys + ")"};
        }
    }
    return j;
}

// Points into the parsed document, so the result is valid only while that document lives. A key
// whose value is null counts as present: "loop": null is not treated as left out but fails the
// type check in flag().
const Json* optional(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// `what` completes the message for an absent key only; a value of the wrong type is left to the
// reader that wraps this call.
const Json& required(const Json& object, const std::string& path, const char* key, const char* what) {
    const Json* j = optional(object, key);
    if (!j) throw Fault{member(path, key), std::string("missing; expected ") + what};
    return *j;
}

std::string text(const Json& j, const std::string& path) {
    if (!j.is_string()) throw Fault{path, "expected a string"};
    return j.get<std::string>();
}

std::string name(const Json& object, const std::string& path) {
    std::string n = text(required(object, path, "name", "a name"), member(path, "name"));
    if (n.empty()) throw Fault{member(path, "name"), "expected a name that is not empty"};
    return n;
}

// Integers pass too, so "default": 2 is read as 2.0.
float number(const Json& j, const std::string& path) {
    if (!j.is_number()) throw Fault{path, "expected a number"};
    return j.get<float>();
}

int whole(const Json& j, const std::string& path) {
    // The JSON type decides, not the value: 2.0 is stored as floating point and is refused, while
    // 2 passes.
    if (!j.is_number_integer()) throw Fault{path, "expected a whole number"};
    const auto value = j.get<std::int64_t>();
    if (value < INT32_MIN || value > INT32_MAX)
        throw Fault{path, "expected a whole number that fits 32 bits"};
    return static_cast<int>(value);
}

bool flag(const Json& j, const std::string& path) {
    if (!j.is_boolean()) throw Fault{path, "expected true or false"};
    return j.get<bool>();
}

const Json& array(const Json& j, const std::string& path) {
    if (!j.is_array()) throw Fault{path, "expected an array"};
    return j;
}

// The length must be exactly three. A wrong component is reported by its own index, for example
// "value[1]" for the second one.
Vec3 vector3(const Json& j, const std::string& path) {
    if (!j.is_array() || j.size() != 3) throw Fault{path, "expected an array of three numbers"};
    return Vec3(number(j[0], element(path, 0)), number(j[1], element(path, 1)),
                number(j[2], element(path, 2)));
}

void readParameter(const Json& j, const std::string& path, AnimatorControllerBuilder& b) {
    object(j, path, {"name", "type", "default"});
    const std::string n = name(j, path);
    const std::string type =
        text(required(j, path, "type", "\"float\", \"bool\", \"int\" or \"trigger\""), member(path, "type"));
    const Json* value = optional(j, "default");
    const std::string valuePath = member(path, "default");
    b.at(path);
    if (type == "float") {
        // The default is type-checked only when it is given; a parameter without one starts at
        // zero, or at false for a bool.
        b.floatParameter(n, value ? number(*value, valuePath) : 0.0f);
    } else if (type == "bool") {
        b.boolParameter(n, value ? flag(*value, valuePath) : false);
    } else if (type == "int") {
        // Read with whole() rather than number(), so a default of 1.5 for an int is a fault and is
        // not rounded.
        b.intParameter(n, value ? whole(*value, valuePath) : 0);
    } else if (type == "trigger") {
        if (value) throw Fault{valuePath, "a trigger has no default (it starts cleared)"};
        b.triggerParameter(n);
    } else {
        throw Fault{member(path, "type"), "expected \"float\", \"bool\", \"int\" or \"trigger\""};
    }
}

// Both ends are allowed: in a clip of 0.6 seconds a time of 0.6 passes and 0.7 is a fault. Time
// and duration are both compared as float, so the same decimal in the file compares equal.
float clipTime(const Json& j, const std::string& path, float duration) {
    const float t = number(j, path);
    // Written as a negated range so that a NaN, which fails both comparisons, is refused as well.
    if (!(t >= 0.0f && t <= duration)) {
        std::ostringstream s;
        s << "expected a time within the clip, 0 to " << duration << " seconds";
        throw Fault{path, s.str()};
    }
    return t;
}

// Keys are added to `clip` as they are read, so a fault halfway leaves it partly filled. That does
// no harm because the clip is a local of readClip and is dropped when the Fault passes through.
void readTrack(const Json& j, const std::string& path, AnimationClip& clip) {
    object(j, path, {"path", "property", "keys"});
    const Json* target = optional(j, "path");
    // A path left out and an empty path come to the same thing: an empty target path.
    const std::string targetPath = target ? text(*target, member(path, "path")) : std::string();
    const std::string property = text(
        required(j, path, "property", "\"position\", \"rotation\" or \"scale\""), member(path, "property"));
    // Checked before the keys are read, because the chain of ifs in the loop below has no branch
    // for an unknown property and would drop its keys silently.
    if (property != "position" && property != "rotation" && property != "scale") {
        throw Fault{member(path, "property"), "expected \"position\", \"rotation\" or \"scale\""};
    }
    const std::string keysPath = member(path, "keys");
    const Json& keys = array(required(j, path, "keys", "an array of keys"), keysPath);
    if (keys.empty()) throw Fault{keysPath, "expected at least one key"};
    float previous = 0.0f;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string keyPath = element(keysPath, i);
        object(keys[i], keyPath, {"time", "value"});
        const float t = clipTime(required(keys[i], keyPath, "time", "a time in seconds"),
                                 member(keyPath, "time"), clip.duration());
        // Equal times are allowed: 0, 0.3, 0.3 passes, while 0.3, 0.2 is a fault at the second
        // key.
        if (i > 0 && t < previous) throw Fault{member(keyPath, "time"), "expected keys in ascending time"};
        previous = t;
        const Vec3 v = vector3(required(keys[i], keyPath, "value", "an array of three numbers"),
                               member(keyPath, "value"));
        if (property == "position") clip.positionKey(targetPath, t, v);
        if (property == "rotation") clip.rotationKey(targetPath, t, v);
        if (property == "scale") clip.scaleKey(targetPath, t, v);
    }
}

// The integer test must come before the general number test, since is_number() is true for
// integers too. So 2 becomes an int and 2.0 a float, and an integer beyond 32 bits is a fault and
// does not fall through to float. Null, arrays and objects reach the throw.
OperationArgument argument(const Json& j, const std::string& path) {
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number_integer()) return whole(j, path);
    if (j.is_number()) return j.get<float>();
    if (j.is_string()) return j.get<std::string>();
    throw Fault{path, "expected a number, true or false, or a string"};
}

// Unlike the keys of a track, events need not be listed in ascending time; each is checked only
// against the clip's duration.
void readEvent(const Json& j, const std::string& path, AnimationClip& clip) {
    object(j, path, {"time", "operation", "argument"});
    const float t =
        clipTime(required(j, path, "time", "a time in seconds"), member(path, "time"), clip.duration());
    std::string operation =
        text(required(j, path, "operation", "an operation name"), member(path, "operation"));
    if (operation.empty())
        throw Fault{member(path, "operation"), "expected an operation name that is not empty"};
    const Json* arg = optional(j, "argument");
    // An argument left out is passed on as a default-constructed OperationArgument.
    clip.event(t, std::move(operation), arg ? argument(*arg, member(path, "argument")) : OperationArgument{});
}

void readClip(const Json& j, const std::string& path, AnimatorControllerBuilder& b) {
    object(j, path, {"name", "duration", "loop", "tracks", "events"});
    const std::string n = name(j, path);
    const std::string durationPath = member(path, "duration");
    const float duration = number(required(j, path, "duration", "a duration in seconds"), durationPath);
    // Zero is refused along with negative values, and the negated form also refuses a NaN.
    if (!(duration > 0.0f)) throw Fault{durationPath, "expected a duration above 0 seconds"};
    const Json* loop = optional(j, "loop");
    // The clip has to exist with its duration before tracks and events are read, because
    // clipTime() checks their times against clip.duration().
    AnimationClip clip(n, duration, loop ? flag(*loop, member(path, "loop")) : false);
    if (const Json* tracks = optional(j, "tracks")) {
        const std::string tracksPath = member(path, "tracks");
        array(*tracks, tracksPath);
        for (std::size_t i = 0; i < tracks->size(); ++i)
            readTrack((*tracks)[i], element(tracksPath, i), clip);
    }
    if (const Json* events = optional(j, "events")) {
        const std::string eventsPath = member(path, "events");
        array(*events, eventsPath);
        for (std::size_t i = 0; i < events->size(); ++i)
            readEvent((*events)[i], element(eventsPath, i), clip);
    }
    // The builder receives the clip only once its tracks and events have been read without a
    // fault.
    b.at(path).clip(std::move(clip));
}

// The match is exact and case-sensitive, so "Greater" is a fault. `path` is that of the "is"
// value, not of the whole condition.
ConditionKind conditionKind(const std::string& is, const std::string& path) {
    if (is == "greater") return ConditionKind::Greater;
    if (is == "less") return ConditionKind::Less;
    if (is == "equals") return ConditionKind::Equals;
    if (is == "notEquals") return ConditionKind::NotEquals;
    if (is == "true") return ConditionKind::IsTrue;
    if (is == "false") return ConditionKind::IsFalse;
    if (is == "set") return ConditionKind::IsSet;
    throw Fault{path,
                "expected \"greater\", \"less\", \"equals\", \"notEquals\", \"true\", \"false\" or \"set\""};
}

void readCondition(const Json& j, const std::string& path, TransitionBuilder& t) {
    object(j, path, {"parameter", "is", "value"});
    std::string parameter =
        text(required(j, path, "parameter", "a parameter name"), member(path, "parameter"));
    const ConditionKind kind =
        conditionKind(text(required(j, path, "is", "what the parameter is tested for"), member(path, "is")),
                      member(path, "is"));
    // The four comparisons need a number; the other three tests must not have one. So "is":
    // "greater" without "value" is a fault, and so is "is": "set" with one.
    const bool compares = kind == ConditionKind::Greater || kind == ConditionKind::Less ||
                          kind == ConditionKind::Equals || kind == ConditionKind::NotEquals;
    const Json* value = optional(j, "value");
    const std::string valuePath = member(path, "value");
    if (compares && !value) throw Fault{valuePath, "missing; expected the number to compare with"};
    if (!compares && value) throw Fault{valuePath, "this test takes no value"};
    // The 0 only fills the argument for tests that take no value; a comparison has been given its
    // number by this point.
    t.condition(std::move(parameter), kind, value ? number(*value, valuePath) : 0.0f);
}

// `from` names the state the transition leaves; null makes it a transition from any state. Both
// kinds share the same keys.
void readTransition(const Json& j, const std::string& path, const std::string* from,
                    AnimatorControllerBuilder& b) {
    object(j, path, {"to", "exitTime", "conditions"});
    std::string to = text(required(j, path, "to", "the name of the target state"), member(path, "to"));
    b.at(path);
    // The transition is started in the builder before its exit time and conditions are read. A
    // fault after this point leaves it incomplete, but the parse then returns without calling
    // build().
    TransitionBuilder t = from ? b.transition(*from, std::move(to)) : b.anyStateTransition(std::move(to));
    if (const Json* exit = optional(j, "exitTime")) t.exitTime(number(*exit, member(path, "exitTime")));
    if (const Json* conditions = optional(j, "conditions")) {
        const std::string conditionsPath = member(path, "conditions");
        array(*conditions, conditionsPath);
        for (std::size_t i = 0; i < conditions->size(); ++i) {
            readCondition((*conditions)[i], element(conditionsPath, i), t);
        }
    }
}

// "transitions" is accepted as a key here but not read; readTransitionsOf() does that once all
// states have been added.
void readState(const Json& j, const std::string& path, AnimatorControllerBuilder& b,
               const StateHookRegistry* registry) {
    object(j, path, {"name", "clip", "hooks", "transitions"});
    const std::string n = name(j, path);
    const Json* clip = optional(j, "clip");
    // A state without a clip is added with an empty clip name.
    b.at(path).state(n, clip ? text(*clip, member(path, "clip")) : std::string());
    if (const Json* hooks = optional(j, "hooks")) {
        const std::string hooksPath = member(path, "hooks");
        array(*hooks, hooksPath);
        for (std::size_t i = 0; i < hooks->size(); ++i) {
            std::string type = text((*hooks)[i], element(hooksPath, i));
            // Without a registry the names go to the builder unchecked, so a file can be parsed
            // where no hook types are known.
            if (registry && !registry->contains(type)) {
                throw Fault{element(hooksPath, i), "no state hook type named \"" + type + "\" is registered"};
            }
            // hook() is not told which state it belongs to, so it has to follow the state() call
            // above before another state is added.
            b.hook(std::move(type));
        }
    }
}

// Keys are not checked again, since readState() has already been over the same object in the first
// pass.
void readTransitionsOf(const Json& j, const std::string& path, const std::string& from,
                       AnimatorControllerBuilder& b) {
    const Json* transitions = optional(j, "transitions");
    if (!transitions) return;
    const std::string transitionsPath = member(path, "transitions");
    array(*transitions, transitionsPath);
    for (std::size_t i = 0; i < transitions->size(); ++i) {
        readTransition((*transitions)[i], element(transitionsPath, i), &from, b);
    }
}

// The controller's name: the file name without ".controller.json" (or without its last extension).
std::string controllerName(const std::string& source) {
    std::string base = std::filesystem::path(source).filename().string();
    constexpr std::string_view suffix = ".controller.json";
    // The size must be strictly greater, so a file called just ".controller.json" does not end up
    // with an empty name; it falls to the line below and becomes ".controller".
    // "Character.controller.json" gives "Character".
    if (base.size() > suffix.size() && base.ends_with(suffix))
        return base.substr(0, base.size() - suffix.size());
    return std::filesystem::path(base).stem().string();
}

// Runs `read` on each element of a top-level array, handing it the element's path, such as
// "states[1]". An absent section is skipped, which is what lets a file hold clips only; a section
// that is not an array is a fault.
template <class Read>
void each(const Json& top, const char* key, Read read) {
    const Json* list = optional(top, key);
    if (!list) return;
    array(*list, key);
    for (std::size_t i = 0; i < list->size(); ++i) read((*list)[i], element(key, i));
}

}  // namespace

std::filesystem::path animatorControllerPath(const std::filesystem::path& dataDir, std::string_view name) {
    return dataDir / "controllers" / (std::string(name) + ".controller.json");
}

Result<std::shared_ptr<AnimatorController>> loadAnimatorController(const std::filesystem::path& file,
                                                                   const StateHookRegistry* hooks) {
    // Binary mode keeps the bytes as they are in the file, without newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) return Error{file.string(), "", "cannot be opened"};
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) return Error{file.string(), "", "cannot be read"};
    // The file's path serves as `source`, so it appears in error messages and supplies the
    // controller's name.
    return parseAnimatorController(content.str(), file.string(), hooks);
}

Result<std::shared_ptr<AnimatorController>> parseAnimatorController(std::string_view content,
                                                                    const std::string& source,
                                                                    const StateHookRegistry* hooks) {
    const Result<Json> parsed = parseJsonText<Json>(content);
    if (!parsed) return Error{source, parsed.error().place, "not valid JSON: " + parsed.error().message};
    // The readers hold references and pointers into this document, so `parsed` must stay alive
    // until they are done.
    const Json& top = parsed.value();
    AnimatorControllerBuilder builder(controllerName(source));
    try {
        // The root is checked first, so an unknown section name is reported before any section is
        // read.
        object(top, "", {"parameters", "clips", "states", "anyStateTransitions", "defaultState"});
        // The order of these calls, not the order of the sections in the file, decides what the
        // builder sees first.
        each(top, "parameters",
             [&](const Json& j, const std::string& path) { readParameter(j, path, builder); });
        each(top, "clips", [&](const Json& j, const std::string& path) { readClip(j, path, builder); });
        each(top, "states",
             [&](const Json& j, const std::string& path) { readState(j, path, builder, hooks); });
        // Transitions after every state, so that they may lead to states described later in the file.
        each(top, "states", [&](const Json& j, const std::string& path) {
            // The name was checked in the first pass over the states, so reading it again does not
            // fail here.
            readTransitionsOf(j, path, name(j, path), builder);
        });
        each(top, "anyStateTransitions",
             [&](const Json& j, const std::string& path) { readTransition(j, path, nullptr, builder); });
        if (const Json* initial = optional(top, "defaultState")) {
            // Comes after the states for the same reason as the transitions: the state it names
            // has been added by then.
            builder.at("defaultState").defaultState(text(*initial, "defaultState"));
        }
    } catch (const Fault& fault) {
        return Error{source, fault.path, fault.expected};
    } catch (const Json::exception& e) {  // a check a reader above did not foresee
        return Error{source, "", std::string("cannot be read: ") + e.what()};
    }
    // Reached only when no reader threw. What build() refuses concerns the description as a whole,
    // so its message is passed on with the source but without a JSON path.
    Result<std::shared_ptr<AnimatorController>> built = builder.build();
    if (!built) return Error{source, "", built.error().message};
    return built;
}

}  // namespace ef
