/*
 * Turns scene text into checked descriptions and descriptions into entities, with all kept data in
 * one LibraryState. Text runs through FileCompiler inside guarded, which turns a thrown failure
 * into the returned Error; build then hands the finished description to DescriptionBuilder. Scene
 * files pass through checkedScene and its cache, so a change on disk goes unnoticed until clear is
 * called. Text passed in directly is compiled on every call and its description is not kept.
 */
#include "platform/scene/SceneLibrary.h"

#include <fstream>
#include <sstream>

#include "platform/core/World.h"
#include "platform/scene/LibraryState.h"

namespace ef {

namespace {

// Runs a compile step; a refused file drops the templates first read on its behalf, so that nothing
// half-read stays in the library.
template <class T, class Step>
Result<T> guarded(LibraryState& library, const std::string& display, Step step) {
    // Starts a fresh list, so that a failure drops only templates read by this step and leaves
    // those kept by earlier loads.
    library.readThisLoad.clear();
    try {
        return Result<T>(step());
    } catch (const CompileFailure& failure) {
        for (const std::string& file : library.readThisLoad) library.prefabs.erase(file);
        library.readThisLoad.clear();
        // The throw cut the step off midway, so entries still in instancing would otherwise be
        // there when the next load begins.
        library.instancing.clear();
        return failure.error;
    } catch (const std::exception& e) {  // anything else a reader did not foresee (out of memory)
        for (const std::string& file : library.readThisLoad) library.prefabs.erase(file);
        library.readThisLoad.clear();
        library.instancing.clear();
        return Error{display, "", std::string("unexpected problem while reading: ") + e.what()};
    }
}

bool readFile(const std::filesystem::path& path, std::string& text) {
    // Binary mode keeps the bytes as they are on disk. An empty file still counts as read: it
    // gives empty text, and the compiler decides what to make of it.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

}  // namespace

SceneLibrary::SceneLibrary(const ComponentRegistry& registry, std::filesystem::path dataFolder)
    : SceneLibrary(registry, std::move(dataFolder), standardFieldCodecs()) {}

SceneLibrary::SceneLibrary(const ComponentRegistry& registry, std::filesystem::path dataFolder,
                           FieldCodecs codecs)
    : state_(std::make_unique<LibraryState>(registry, std::move(dataFolder), std::move(codecs))) {}

// Defined here because the header only declares LibraryState, and unique_ptr needs the complete
// type to delete it.
SceneLibrary::~SceneLibrary() = default;

const std::filesystem::path& SceneLibrary::dataFolder() const {
    return state_->dataFolder;
}

void SceneLibrary::clear() {
    state_->prefabs.clear();
    state_->scenes.clear();
    state_->assets = AssetCache{};
}

namespace {

Result<> build(World& world, const EntityDescription& scene, const std::string& display) {
    const Result<> built = DescriptionBuilder::buildScene(world, scene);
    // Names the scene in the error; the JSON place stays empty because the text is no longer at
    // hand when building.
    if (!built) return Error{display, "", built.error().message};
    return Done{};
}

// The checked scene of `file`, read and checked on first use and kept.
Result<std::shared_ptr<const EntityDescription>> checkedScene(LibraryState& library,
                                                              const std::string& file) {
    const auto cached = library.scenes.find(file);
    if (cached != library.scenes.end()) return cached->second;
    const std::string display = library.displayName(file);
    std::string text;
    if (!readFile(library.dataFolder / file, text)) return Error{display, "", "cannot read the scene file"};
    auto compiled = guarded<std::shared_ptr<const EntityDescription>>(
        library, display, [&] { return FileCompiler(library, display, true).compileScene(text); });
    // Only a checked scene is kept, so a refused or unreadable file is read afresh on the next
    // call.
    if (compiled) library.scenes.emplace(file, compiled.value());
    return compiled;
}

}  // namespace

Result<> SceneLibrary::loadScene(World& world, const std::string& file) {
    LibraryState& library = *state_;
    const auto scene = checkedScene(library, file);
    if (!scene) return scene.error();
    return build(world, *scene.value(), library.displayName(file));
}

Result<> SceneLibrary::prepareScene(const std::string& file) {
    const auto scene = checkedScene(*state_, file);
    if (!scene) return scene.error();
    return Done{};
}

Result<> SceneLibrary::loadSceneText(World& world, std::string_view text, const std::string& name) {
    LibraryState& library = *state_;
    auto compiled = guarded<std::shared_ptr<const EntityDescription>>(
        library, name, [&] { return FileCompiler(library, name, true).compileScene(text); });
    if (!compiled) return compiled.error();
    return build(world, *compiled.value(), name);
}

Result<> SceneLibrary::checkSceneText(std::string_view text, const std::string& name) {
    LibraryState& library = *state_;
    auto compiled = guarded<std::shared_ptr<const EntityDescription>>(
        library, name, [&] { return FileCompiler(library, name, true).compileScene(text); });
    if (!compiled) return compiled.error();
    return Done{};
}

Result<PrefabPtr> SceneLibrary::prefab(const std::string& file) {
    LibraryState& library = *state_;
    const std::string display = library.displayName(file);
    // Both making the template's source and calling it happen inside the step, so a failure in
    // either comes back as an Error.
    return guarded<PrefabPtr>(library, display, [&]() -> PrefabPtr {
        FileCompiler caller(library, display, false);
        return caller.prefabValue(file)();
    });
}

}  // namespace ef
