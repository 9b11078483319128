#pragma once
// How a component field of each C++ type is read from a scene file and written back. The table is keyed
// by the field's type (FieldInfo::type). Adding a value type is one line:
//     codecs.addValue<float>(readFloat, writeFloat);     // also makes std::vector<float> loadable
// Enumerations and references to components need no entry: the component registry knows them.
// Every engine module's types are added in one place, standardFieldCodecs() (StandardFieldCodecs.cpp).
// This header carries the JSON library: include it only in the loader's own sources.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Prefab.h"
#include "platform/scene/SceneDescription.h"

namespace ef {

using Json = nlohmann::ordered_json;

class FileCompiler;
class AssetCache;

// What a field reader may ask of the file being read.
class ReadContext {
public:
    explicit ReadContext(FileCompiler& compiler) : compiler_(compiler) {}

    // Refuses the file at the current place: "expected ..." or what is wrong. Never returns.
    [[noreturn]] void fail(const std::string& message) const;
    // A reference to the entity at `path` (EntityPath.h); with `componentType`, that entity must carry a
    // component of that registered type. The target is filled in once the whole file has been read.
    std::shared_ptr<const ReferenceTarget> reference(const std::string& path,
                                                     const std::string& componentType = {});
    // The template in `file` (relative to the data folder), read and checked, as a function that gives
    // it when a component is built (a template naming itself or an enclosing template is held weakly,
    // so that it does not keep itself alive).
    std::function<PrefabPtr()> prefab(const std::string& file);
    // Assets shared by every file of the library (materials, textures, meshes...).
    AssetCache& assets();
    const std::filesystem::path& dataFolder() const;
    const ComponentRegistry& registry() const;

    // Readers that look inside arrays or objects say where they are, for error places.
    class Place {
    public:
        Place(FileCompiler& compiler, std::string token);
        ~Place();
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;

    private:
        FileCompiler& compiler_;
    };
    Place at(std::string key) { return Place(compiler_, std::move(key)); }
    Place at(std::size_t index) { return Place(compiler_, std::to_string(index)); }

private:
    FileCompiler& compiler_;
};

// What a field writer may ask while saving.
class WriteContext {
public:
    // The path by which a saved file names `entity`.
    std::string pathOf(const Entity& entity) const;
    const ComponentRegistry& registry() const { return registry_; }
    explicit WriteContext(const ComponentRegistry& registry) : registry_(registry) {}

private:
    const ComponentRegistry& registry_;
};

// Thrown by writers for a value that has no written form; the saver turns it into an Error.
struct WriteFailure {
    std::string message;
};

struct FieldCodec {
    // Decodes the value (failing through the context) into what stores it in a new component.
    std::function<FieldApply(const Json& value, ReadContext& context)> read;
    // Encodes the field's current value; empty when the type cannot be saved.
    std::function<Json(const void* field, WriteContext& context)> write;
};

class FieldCodecs {
public:
    void add(std::type_index type, FieldCodec codec) { codecs_[type] = std::move(codec); }
    const FieldCodec* find(std::type_index type) const {
        const auto it = codecs_.find(type);
        return it == codecs_.end() ? nullptr : &it->second;
    }

    // A plain value type T (and std::vector<T>): decoded once, copied into every new component.
    template <class T>
    void addValue(std::function<T(const Json&, ReadContext&)> read,
                  std::function<Json(const T&, WriteContext&)> write = {}) {
        FieldCodec single;
        single.read = [read](const Json& value, ReadContext& context) -> FieldApply {
            return [decoded = read(value, context)](void* field, BuildContext&) {
                *static_cast<T*>(field) = decoded;
            };
        };
        FieldCodec many;
        many.read = [read](const Json& value, ReadContext& context) -> FieldApply {
            if (!value.is_array()) context.fail("expected an array");
            std::vector<T> decoded;
            decoded.reserve(value.size());
            for (std::size_t i = 0; i < value.size(); ++i) {
                auto place = context.at(i);
                decoded.push_back(read(value[i], context));
            }
            return [decoded = std::move(decoded)](void* field, BuildContext&) {
                *static_cast<std::vector<T>*>(field) = decoded;
            };
        };
        if (write) {
            single.write = [write](const void* field, WriteContext& context) {
                return write(*static_cast<const T*>(field), context);
            };
            many.write = [write](const void* field, WriteContext& context) {
                Json array = Json::array();
                for (const T& item : *static_cast<const std::vector<T>*>(field))
                    array.push_back(write(item, context));
                return array;
            };
        }
        add(std::type_index(typeid(T)), std::move(single));
        add(std::type_index(typeid(std::vector<T>)), std::move(many));
    }

private:
    std::unordered_map<std::type_index, FieldCodec> codecs_;
};

// Every type the engine's fields use: numbers, strings, vectors, colours, rotations, entity references,
// templates, bindings, and the engine modules' assets.
FieldCodecs standardFieldCodecs();

// Readers shared by the standard codecs and the file compiler.
namespace json_read {
float number(const Json& value, ReadContext& context);
int integer(const Json& value, ReadContext& context);
Vec3 vec3(const Json& value, ReadContext& context);
std::string describe(const Json& value);  // "a string", "an array of 2"... for messages
}  // namespace json_read

// Writers shared by the standard codecs and the saver.
namespace json_write {
// A float as its shortest decimal form (0.1f is written 0.1, not 0.10000000149011612).
Json number(float value);
Json vector(const float* values, int count);
// Euler angles in degrees, rounded to 1e-4 degree so that a rotation read and written again is stable.
Json rotation(Quat rotation);
}  // namespace json_write

}  // namespace ef
