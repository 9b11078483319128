#pragma once
// What a scene library keeps between loads (internal to the loader): the registry, the codecs, the
// checked templates and scenes, the shared assets.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Result.h"
#include "platform/scene/AssetCache.h"
#include "platform/scene/EntityPath.h"
#include "platform/scene/FieldCodecs.h"
#include "platform/scene/FilePrefab.h"

namespace ef {

struct LibraryState {
    LibraryState(const ComponentRegistry& r, std::filesystem::path folder, FieldCodecs c)
        : registry(r), codecs(std::move(c)), dataFolder(std::move(folder)) {}

    const ComponentRegistry& registry;
    FieldCodecs codecs;
    std::filesystem::path dataFolder;
    AssetCache assets;
    std::map<std::string, std::shared_ptr<FilePrefab>> prefabs;              // by file
    std::map<std::string, std::shared_ptr<const EntityDescription>> scenes;  // by file
    std::vector<std::string> instancing;    // template files being read for an instance, outermost first
    std::vector<std::string> readThisLoad;  // templates first read by the running load (dropped if it fails)
    std::map<std::pair<const ComponentType*, const ComponentType*>, bool> instanceOf;
    std::map<const ComponentType*, bool> creatable;

    // The name by which messages call a file of the data folder.
    std::string displayName(const std::string& file) const {
        return (dataFolder / file).lexically_normal().generic_string();
    }
    // Whether components of `candidate` are `required` or derive from it.
    bool isInstanceOf(const ComponentType* candidate, const ComponentType* required);
    bool isCreatable(const ComponentType* type);
};

// A file refused: carries the Error out of the nested readers (it never leaves the loader).
struct CompileFailure {
    Error error;
};

// Reads text into a checked description. One compiler per file.
class FileCompiler {
public:
    FileCompiler(LibraryState& library, std::string displayName, bool isScene)
        : library_(library), display_(std::move(displayName)), isScene_(isScene) {}

    // {"entities": [...]}: the scene's top-level entities are the children of the result.
    std::shared_ptr<const EntityDescription> compileScene(std::string_view text);
    // {"entity": {...}}: the template's root.
    std::shared_ptr<const EntityDescription> compileTemplate(std::string_view text);

    // ---- used through ReadContext ----
    [[noreturn]] void fail(const std::string& message) const;
    std::string placeText() const;
    void push(std::string token) { place_.push_back(std::move(token)); }
    void pop() { place_.pop_back(); }
    std::shared_ptr<const ReferenceTarget> reference(const std::string& text,
                                                     const std::string& componentType);
    std::function<PrefabPtr()> prefabValue(const std::string& file);
    LibraryState& library() { return library_; }
    // Refuses a path that leaves the data folder (absolute, or with "..").
    void checkDataPath(const std::string& file) const;
    const std::string& displayName() const { return display_; }

private:
    struct PendingReference {
        std::string place;
        std::string text;
        bool absolute = false;
        std::vector<int> base;  // index path of the base entity from the file's top
        int rootsUp = 0;
        std::string componentType;
        std::shared_ptr<ReferenceTarget> target;
    };

    Json parse(std::string_view text) const;
    std::shared_ptr<const EntityDescription> compileSceneDocument(const Json& document);
    std::shared_ptr<const EntityDescription> compileTemplateDocument(const Json& document);
    // Runs a reader; a check of the JSON library that a reader did not foresee refuses the file at the
    // place reached, like any other fault.
    template <class Read>
    auto refusingLibraryErrors(Read read) {
        try {
            return read();
        } catch (const Json::exception& e) {
            fail(std::string("cannot read this value: ") + e.what());
        }
    }
    void compileEntity(const Json& json, EntityDescription& out, const std::vector<int>& path, int depth);
    void compileTransform(const Json& json, EntityDescription& out);
    void compileComponents(const Json& json, EntityDescription& out);
    void compileFields(const Json& json, const ComponentType& type, ComponentDescription& out);
    FieldApply compileValue(const Json& json, const FieldInfo& field, const ComponentType& type);
    void applyOverrides(const Json& json, EntityDescription& instance, const std::vector<int>& instancePath);
    std::shared_ptr<const EntityDescription> templateForInstance(const std::string& file);
    std::shared_ptr<FilePrefab> readTemplate(const std::string& file);
    void resolvePending();
    [[noreturn]] void failAt(const std::string& place, const std::string& message) const;

    LibraryState& library_;
    std::string display_;
    bool isScene_;
    std::vector<std::string> place_;
    std::vector<int> base_;  // the enclosing template instance (empty: the file's top)
    int rootsUp_ = 0;
    std::vector<PendingReference> pending_;
    std::vector<EntityPath> pendingPaths_;  // the path of each pending reference
    EntityDescription top_;
};

}  // namespace ef
