// The field types scene files can set, in one table. An engine module's type is added here with one
// line; a module's assets get a reader that goes through the library's asset cache.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>

#include "platform/core/Entity.h"
#include "platform/core/FloatText.h"
#include "platform/core/Layers.h"
#include "platform/scene/EntityPath.h"
#include "platform/scene/FieldCodecs.h"
#include "platform/ui/OperationBinding.h"

namespace ef {

// Declared here because standardFieldCodecs calls it at the end to add the engine modules' codecs
// to the same table.
void addAssetCodecs(FieldCodecs& codecs);

namespace json_read {

// Gives the "got ..." half of the error messages. Arrays include their length, so [1, 2] given for
// a Vec3 reads "expected an array of 3 numbers, got an array of 2".
std::string describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a bool";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::number_float:
            return "a number with a fraction";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::array:
            return "an array of " + std::to_string(value.size());
        case Json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

// Accepts integers as well as fractions. The range is checked on the double, because converting
// one beyond the float range is undefined: 1e39 is refused here and does not reach the cast. Like
// the other readers, this one relies on context.fail not returning, since the next line uses the
// value as if the check had passed.
float number(const Json& value, ReadContext& context) {
    if (!value.is_number()) context.fail("expected a number, got " + describe(value));
    const double d = value.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        context.fail("expected a number that fits a 32-bit float");
    }
    return static_cast<float>(d);
}

// Unsigned values must be tested first, as is_number_integer is true for them too. Read as a
// signed 64-bit number, 18446744073709551615 would turn into -1 and pass the range check below. A
// number written with a fraction is refused even when it is whole, so 3.0 is not an integer here.
int integer(const Json& value, ReadContext& context) {
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            context.fail("expected an integer that fits 32 bits");
        }
        return static_cast<int>(value.get<std::uint64_t>());
    }
    if (!value.is_number_integer()) context.fail("expected an integer, got " + describe(value));
    const std::int64_t i = value.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) {
        context.fail("expected an integer that fits 32 bits");
    }
    return static_cast<int>(i);
}

namespace {
// Reads between minimum and N numbers. Components the file leaves out keep the 1 that out is
// filled with, so with N = 4 and minimum = 3, [0.2, 0.4, 0.6] becomes (0.2, 0.4, 0.6, 1). With
// minimum left at N, the length must match exactly.
template <int N>
glm::vec<N, float> vector(const Json& value, ReadContext& context, int minimum = N) {
    if (!value.is_array() || static_cast<int>(value.size()) < minimum || static_cast<int>(value.size()) > N) {
        const std::string count =
            minimum == N ? std::to_string(N) : std::to_string(minimum) + " or " + std::to_string(N);
        context.fail("expected an array of " + count + " numbers, got " + describe(value));
    }
    glm::vec<N, float> out(1.0f);
    for (int i = 0; i < static_cast<int>(value.size()); ++i) {
        // Held in a named variable so that it lives until the element has been read; an error
        // inside number can then point at this index.
        auto place = context.at(static_cast<std::size_t>(i));
        out[i] = number(value[static_cast<std::size_t>(i)], context);
    }
    return out;
}
}  // namespace

Vec3 vec3(const Json& value, ReadContext& context) {
    return vector<3>(value, context);
}

}  // namespace json_read

namespace json_write {

Json number(float value) {
    return std::strtod(shortestText(value).c_str(), nullptr);
}

Json vector(const float* values, int count) {
    Json array = Json::array();
    for (int i = 0; i < count; ++i) array.push_back(number(values[i]));
    return array;
}

Json rotation(Quat rotation) {
    Vec3 e = eulerFromRotation(rotation);
    for (int i = 0; i < 3; ++i) {
        e[i] = static_cast<float>(std::round(static_cast<double>(e[i]) * 1e4) / 1e4);
        if (e[i] == 0.0f) e[i] = 0.0f;  // no "-0"
    }
    return vector(&e.x, 3);
}

}  // namespace json_write

namespace {

using namespace json_read;

Json numbers(const float* values, int count) {
    return json_write::vector(values, count);
}

std::string text(const Json& value, ReadContext& context) {
    if (!value.is_string()) context.fail("expected a string, got " + describe(value));
    return value.get<std::string>();
}

bool flag(const Json& value, ReadContext& context) {
    if (!value.is_boolean()) context.fail("expected true or false, got " + describe(value));
    return value.get<bool>();
}

// A layer mask (ef::LayerMask): "Everything", an array of layers by name or number, or the bits as an
// unsigned integer.
LayerMask layerMask(const Json& value, ReadContext& context) {
    // The only string allowed is "Everything". A single layer given by name has to stand in an
    // array.
    if (value.is_string()) {
        if (value.get<std::string>() == "Everything") return kAllLayers;
        context.fail("expected \"Everything\", an array of layers or an integer, got the string '" +
                     value.get<std::string>() + "'");
    }
    if (value.is_number_unsigned() || value.is_number_integer()) {
        // Unsigned values are capped at 2^40 so that the conversion to a signed number cannot
        // wrap. The cap lies above the largest mask, so a capped value such as 2^64 - 1 is still
        // refused by the range check.
        const std::int64_t bits =
            value.is_number_unsigned()
                ? static_cast<std::int64_t>(std::min<std::uint64_t>(value.get<std::uint64_t>(), 1ull << 40))
                : value.get<std::int64_t>();
        if (bits < 0 || bits > static_cast<std::int64_t>(kAllLayers))
            context.fail("expected a mask from 0 to 4294967295");
        return static_cast<LayerMask>(bits);
    }
    if (!value.is_array())
        context.fail("expected a layer mask (\"Everything\", an array of layers or an integer), got " +
                     describe(value));
    // An empty array gives a mask with no layers. Naming a layer twice, or once by name and once
    // by number, changes nothing, since the bits are combined with OR.
    LayerMask mask = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        auto place = context.at(i);
        const Json& layer = value[i];
        std::optional<int> number;
        if (layer.is_string()) {
            number = layerFromName(layer.get<std::string>());
            if (!number) context.fail("unknown layer name '" + layer.get<std::string>() + "'");
        } else if (layer.is_number_integer()) {
            // Clamping before the cast to int keeps large values from wrapping into range:
            // 4294967296 would become layer 0, but is clamped to 32 and refused.
            number = static_cast<int>(std::clamp<std::int64_t>(layer.get<std::int64_t>(), -1, 32));
            if (*number < 0 || *number > 31) context.fail("expected a layer from 0 to 31");
        } else {
            context.fail("expected a layer name or number, got " + describe(layer));
        }
        mask |= layerBit(*number);
    }
    return mask;
}

// A reference to an entity: its path, or null for none.
FieldCodec entityReference() {
    FieldCodec codec;
    // Reading has two stages, as in the codecs below. The JSON is checked now, while the returned
    // function runs later, once for every build of the description. It therefore captures the
    // decoded target and not an entity, which would belong to a single build.
    codec.read = [](const Json& value, ReadContext& context) -> FieldApply {
        if (value.is_null())
            return [](void* field, BuildContext&) { static_cast<Ref<Entity>*>(field)->reset(); };
        auto target = context.reference(text(value, context));
        // Resolving waits until the build, when every entity of the tree exists, so a path may
        // point at an entity that comes later in the file.
        return [target](void* field, BuildContext& build) {
            *static_cast<Ref<Entity>*>(field) = Ref<Entity>(build.resolve(*target));
        };
    };
    codec.write = [](const void* field, WriteContext& context) -> Json {
        // An empty reference is written as null, which the reader turns back into a reset
        // reference.
        const Entity* entity = static_cast<const Ref<Entity>*>(field)->get();
        return entity ? Json(context.pathOf(*entity)) : Json(nullptr);
    };
    return codec;
}

FieldCodec entityReferences() {
    FieldCodec codec;
    codec.read = [](const Json& value, ReadContext& context) -> FieldApply {
        if (!value.is_array()) context.fail("expected an array of paths, got " + describe(value));
        std::vector<std::shared_ptr<const ReferenceTarget>> targets;
        // A null element stays in the list as an empty target, so positions are kept: ["a", null,
        // "b"] gives three references with the middle one empty.
        for (std::size_t i = 0; i < value.size(); ++i) {
            auto place = context.at(i);
            targets.push_back(value[i].is_null() ? nullptr : context.reference(text(value[i], context)));
        }
        return [targets](void* field, BuildContext& build) {
            auto& refs = *static_cast<std::vector<Ref<Entity>>*>(field);
            // Drops whatever the component's constructor put there, so that the file's list
            // replaces the old content and does not extend it.
            refs.clear();
            for (const auto& target : targets) refs.emplace_back(target ? build.resolve(*target) : nullptr);
        };
    };
    codec.write = [](const void* field, WriteContext& context) -> Json {
        Json array = Json::array();
        for (const Ref<Entity>& ref : *static_cast<const std::vector<Ref<Entity>>*>(field)) {
            array.push_back(ref ? Json(context.pathOf(*ref)) : Json(nullptr));
        }
        return array;
    };
    return codec;
}

// A template by file; null for none.
FieldCodec prefabCodec() {
    FieldCodec codec;
    codec.read = [](const Json& value, ReadContext& context) -> FieldApply {
        if (value.is_null())
            return [](void* field, BuildContext&) { static_cast<PrefabPtr*>(field)->reset(); };
        // The file name is handed over while checking, but the template is fetched by calling
        // source when the field is applied. Nothing in this codec holds the finished template
        // before then.
        auto source = context.prefab(text(value, context));
        return [source](void* field, BuildContext&) { *static_cast<PrefabPtr*>(field) = source(); };
    };
    codec.write = [](const void* field, WriteContext&) -> Json {
        const PrefabPtr& prefab = *static_cast<const PrefabPtr*>(field);
        return prefab ? Json(prefab->name()) : Json(nullptr);
    };
    return codec;
}

// The argument of a binding: a number, bool or string as written, or {"entity": path[, "component": type]}.
struct ArgumentReader {
    // Stays empty when the argument is absent or null, or is an object; in the last case target is
    // set instead.
    BindingArgument constant;
    std::shared_ptr<const ReferenceTarget> target;
    // Set only when the file names a component; otherwise the argument is the entity itself.
    const ComponentType* component = nullptr;
};

// Checks the argument against the type the operation declares. Types other than nothing, int,
// float, bool and string count as object types and need the {"entity": ...} form. A null argument
// is accepted for any operation and leaves the result empty.
ArgumentReader bindingArgument(const Json& value, const OperationInfo& operation, ReadContext& context) {
    const std::type_index wants = operation.argumentType;
    const bool takesNothing = wants == std::type_index(typeid(std::monostate));
    const bool takesNumber = wants == std::type_index(typeid(int)) || wants == std::type_index(typeid(float));
    const bool takesBool = wants == std::type_index(typeid(bool));
    const bool takesString = wants == std::type_index(typeid(std::string));
    const bool takesObject = !takesNothing && !takesNumber && !takesBool && !takesString;
    ArgumentReader out;
    if (value.is_null()) return out;
    if (takesNothing) context.fail("operation '" + operation.name + "' takes no argument");
    // The operation's type decides how an integer is stored: 3 becomes an int for an int operation
    // and 3.0f for a float one. A fraction is taken only by a float operation, so 3.5 for an int
    // falls through to the error at the end.
    if (value.is_number_integer() && takesNumber) {
        out.constant = wants == std::type_index(typeid(int)) ? BindingArgument(integer(value, context))
                                                             : BindingArgument(number(value, context));
    } else if (value.is_number() && wants == std::type_index(typeid(float))) {
        out.constant = number(value, context);
    } else if (value.is_boolean() && takesBool) {
        out.constant = value.get<bool>();
    } else if (value.is_string() && takesString) {
        out.constant = value.get<std::string>();
    } else if (value.is_object() && takesObject) {
        for (const auto& [key, item] : value.items()) {
            if (key != "entity" && key != "component")
                context.fail("unknown key '" + key + "' in an object argument");
        }
        if (!value.contains("entity"))
            context.fail("expected {\"entity\": path} or {\"entity\": path, \"component\": type}");
        std::string componentName;
        if (value.contains("component")) {
            auto place = context.at("component");
            componentName = text(value["component"], context);
            out.component = context.registry().find(componentName);
            if (!out.component) context.fail("unknown component type '" + componentName + "'");
        }
        // The component name goes along with the path, so it has to be read before the reference
        // is made.
        auto place = context.at("entity");
        out.target = context.reference(text(value["entity"], context), componentName);
    } else {
        const char* expected = takesNumber   ? "a number"
                               : takesBool   ? "true or false"
                               : takesString ? "a string"
                                             : "an object reference";
        context.fail("operation '" + operation.name + "' takes " + expected + ", got " + describe(value));
    }
    return out;
}

// {"target": path, "component": type, "operation": name[, "argument": value]}
std::function<void(OperationBinding&, BuildContext&)> bindingReader(const Json& value, ReadContext& context) {
    if (!value.is_object())
        context.fail("expected a binding {\"target\", \"component\", \"operation\"}, got " + describe(value));
    // Refusing unknown keys catches misspellings: a mistyped "argument" would otherwise be
    // ignored, and the binding would run without its value.
    for (const auto& [key, item] : value.items()) {
        if (key != "target" && key != "component" && key != "operation" && key != "argument") {
            [[maybe_unused]] auto place = context.at(key);
            context.fail("unknown key '" + key + "' (a binding has target, component, operation, argument)");
        }
    }
    for (const char* key : {"target", "component", "operation"}) {
        if (!value.contains(key)) context.fail(std::string("a binding needs \"") + key + "\"");
    }
    std::string componentName;
    {
        // The block ends this place before the next key is read, so that a later error is not
        // reported under "component".
        auto place = context.at("component");
        componentName = text(value["component"], context);
    }
    const ComponentType* type = context.registry().find(componentName);
    if (!type) {
        [[maybe_unused]] auto place = context.at("component");
        context.fail("unknown component type '" + componentName + "'");
    }
    std::shared_ptr<const ReferenceTarget> target;
    {
        auto place = context.at("target");
        target = context.reference(text(value["target"], context), componentName);
    }
    std::string operationName;
    const OperationInfo* operation = nullptr;
    {
        auto place = context.at("operation");
        operationName = text(value["operation"], context);
        // The binding stores only the operation's name, so looking it up here is what makes a
        // wrong name fail at load time. The result also supplies the argument type for the next
        // step.
        operation = type->findOperation(operationName);
        if (!operation) context.fail(componentName + " has no operation '" + operationName + "'");
    }
    ArgumentReader argument;
    if (value.contains("argument")) {
        auto place = context.at("argument");
        argument = bindingArgument(value["argument"], *operation, context);
    }
    // The type is captured as a plain pointer into the registry, which must therefore outlive
    // every description that holds this function.
    return [type, target, operationName, argument](OperationBinding& binding, BuildContext& build) {
        binding.operation = operationName;
        binding.target.reset();
        if (Entity* entity = build.resolve(*target))
            binding.target = Ref<Component>(entity->getComponent(*type));
        // Reached both when the entity was not found and when it lacks the component.
        // BuildContext::fail keeps only the first message, so a problem already recorded by
        // resolve is not overwritten. It also returns, unlike the fail used while reading, so the
        // rest of the binding is still filled in.
        if (!binding.target) build.fail("binding target has no " + type->name());
        binding.argument = argument.constant;
        // An object argument replaces the empty constant assigned just above. When a component is
        // named, the reference points at that component and not at its entity.
        if (argument.target) {
            Entity* entity = build.resolve(*argument.target);
            Object* object = entity;
            if (entity && argument.component) object = entity->getComponent(*argument.component);
            binding.argument = Ref<Object>(object);
        }
    };
}

// Writes the form that bindingReader accepts. A binding without a live target has no path to
// write, so it throws and the whole save is refused.
Json bindingJson(const OperationBinding& binding, WriteContext& context) {
    Json out = Json::object();
    const Component* target = binding.target.get();
    if (!target) throw WriteFailure{"a binding whose target is gone"};
    out["target"] = context.pathOf(target->entity());
    out["component"] = target->type().name();
    out["operation"] = binding.operation;
    // The case numbers are positions in BindingArgument's list of types and must change with it.
    // An empty argument falls to the default and writes no "argument" key, which the reader takes
    // as empty again.
    switch (binding.argument.index()) {
        case 1:
            out["argument"] = std::get<int>(binding.argument);
            break;
        case 2:
            out["argument"] = json_write::number(std::get<float>(binding.argument));
            break;
        case 3:
            out["argument"] = std::get<bool>(binding.argument);
            break;
        case 4:
            out["argument"] = std::get<std::string>(binding.argument);
            break;
        case 5: {
            // The reference may hold an entity or a component, so the object's actual type decides
            // whether a "component" key is written. A null object fails both casts and ends in the
            // exception.
            const Object* object = std::get<Ref<Object>>(binding.argument).get();
            if (const auto* entity = dynamic_cast<const Entity*>(object)) {
                out["argument"] = Json{{"entity", context.pathOf(*entity)}};
            } else if (const auto* component = dynamic_cast<const Component*>(object)) {
                out["argument"] = Json{{"entity", context.pathOf(component->entity())},
                                       {"component", component->type().name()}};
            } else {
                throw WriteFailure{"a binding whose argument object is gone"};
            }
            break;
        }
        default:
            break;
    }
    return out;
}

FieldCodec bindingCodec() {
    FieldCodec codec;
    codec.read = [](const Json& value, ReadContext& context) -> FieldApply {
        auto apply = bindingReader(value, context);
        return [apply](void* field, BuildContext& build) {
            apply(*static_cast<OperationBinding*>(field), build);
        };
    };
    codec.write = [](const void* field, WriteContext& context) {
        return bindingJson(*static_cast<const OperationBinding*>(field), context);
    };
    return codec;
}

FieldCodec bindingsCodec() {
    FieldCodec codec;
    codec.read = [](const Json& value, ReadContext& context) -> FieldApply {
        if (!value.is_array()) context.fail("expected an array of bindings, got " + describe(value));
        std::vector<std::function<void(OperationBinding&, BuildContext&)>> readers;
        // Every element is checked before any is applied, so one bad binding refuses the file with
        // its index in the error.
        for (std::size_t i = 0; i < value.size(); ++i) {
            auto place = context.at(i);
            readers.push_back(bindingReader(value[i], context));
        }
        return [readers](void* field, BuildContext& build) {
            auto& bindings = *static_cast<std::vector<OperationBinding>*>(field);
            // Replaces the old content with empty bindings, one per reader, so that reader i
            // always has a slot i to fill.
            bindings.assign(readers.size(), OperationBinding{});
            for (std::size_t i = 0; i < readers.size(); ++i) readers[i](bindings[i], build);
        };
    };
    codec.write = [](const void* field, WriteContext& context) {
        Json array = Json::array();
        for (const auto& binding : *static_cast<const std::vector<OperationBinding>*>(field)) {
            array.push_back(bindingJson(binding, context));
        }
        return array;
    };
    return codec;
}

}  // namespace

// Builds the table that links a C++ field type to its reader and writer. Each pair must agree:
// what the writer produces has to be accepted by the reader, or a saved scene could not be loaded
// again. A new plain type needs one addValue line; types that must wait for the build, such as
// references, supply a full FieldCodec.
FieldCodecs standardFieldCodecs() {
    FieldCodecs codecs;
    // Plain values.
    codecs.addValue<int>(integer, [](const int& v, WriteContext&) { return Json(v); });
    codecs.addValue<float>(number, [](const float& v, WriteContext&) { return json_write::number(v); });
    codecs.addValue<bool>(flag, [](const bool& v, WriteContext&) { return Json(v); });
    // Masks are saved as their integer bits, so layer names used in a file do not survive loading
    // and saving.
    codecs.addValue<LayerMask>(layerMask, [](const LayerMask& v, WriteContext&) { return Json(v); });
    codecs.addValue<std::string>(text, [](const std::string& v, WriteContext&) { return Json(v); });
    codecs.addValue<Vec2>([](const Json& v, ReadContext& c) { return json_read::vector<2>(v, c); },
                          [](const Vec2& v, WriteContext&) { return numbers(&v.x, 2); });
    // Shares vec3 with the rotation codec below, which reads its three angles through the same
    // checks.
    codecs.addValue<Vec3>(vec3, [](const Vec3& v, WriteContext&) { return numbers(&v.x, 3); });
    // Colours and other quadruples: [r, g, b, a], or [r, g, b] with a = 1.
    codecs.addValue<Vec4>([](const Json& v, ReadContext& c) { return json_read::vector<4>(v, c, 3); },
                          [](const Vec4& v, WriteContext&) { return numbers(&v.x, 4); });
    // Rotations as Euler angles in degrees.
    codecs.addValue<Quat>([](const Json& v, ReadContext& c) { return rotationFromEuler(vec3(v, c)); },
                          [](const Quat& q, WriteContext&) { return json_write::rotation(q); });
    // References and bindings.
    codecs.add(std::type_index(typeid(PrefabPtr)), prefabCodec());
    codecs.add(std::type_index(typeid(Ref<Entity>)), entityReference());
    codecs.add(std::type_index(typeid(std::vector<Ref<Entity>>)), entityReferences());
    codecs.add(std::type_index(typeid(OperationBinding)), bindingCodec());
    codecs.add(std::type_index(typeid(std::vector<OperationBinding>)), bindingsCodec());
    // Engine modules' assets and value types (AssetCodecs.cpp).
    addAssetCodecs(codecs);
    return codecs;
}

// Uses the same path function as SceneWriter, so references written by codecs and those written
// through the registry look alike.
std::string WriteContext::pathOf(const Entity& entity) const {
    return absolutePathOf(entity);
}

}  // namespace ef
