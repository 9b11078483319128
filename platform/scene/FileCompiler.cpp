/*
 * Turns the JSON text of a scene or a template into a read-only tree of entity descriptions.
 * Entities are compiled recursively and their components field by field; a field's value becomes a
 * function that stores it when a component is built. Paths to other entities are queued and
 * resolved against the finished tree, so they may point forward. A template needed on the way is
 * read by a second compiler that shares the library state. Pushes and pops track the current place
 * in the document, and a failure throws with it. The tree is moved out at the end, so a compiler
 * serves one document.
 */
#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/JsonText.h"
#include "platform/core/Layers.h"
#include "platform/scene/EntityPath.h"
#include "platform/scene/LibraryState.h"
#include "platform/scene/PlainJsonReader.h"

namespace ef {

namespace {

// Deeper trees than this are refused rather than risk the stack.
constexpr int kMaxDepth = 200;
// Scene and template files: the level scene is about 1 MB, its entities 8 deep (17 levels of JSON); an
// entity nests two levels (its object and its children's list) below its parent.
constexpr JsonLimits kSceneTextLimits{std::size_t{64} << 20, 2 * kMaxDepth + 16};

// Escapes as JSON Pointer does, so that a key holding a slash stays one token: "a/b" becomes
// "a~1b" and "~" becomes "~0".
std::string escapeToken(const std::string& token) {
    std::string out;
    for (char c : token) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

// Keys an object may have; anything else is refused with the list.
void checkKeys(const Json& json, std::initializer_list<const char*> allowed, const char* what,
               FileCompiler& compiler) {
    for (const auto& item : json.items()) {
        const std::string& key = item.key();
        const bool known =
            std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; });
        if (known) continue;
        std::string list;
        for (const char* a : allowed) list += std::string(list.empty() ? "" : ", ") + a;
        // Pushed without a pop, because fail throws; the error's place then ends in the unknown
        // key itself.
        compiler.push(key);
        compiler.fail(std::string("unknown key '") + key + "' (" + what + " has " + list + ")");
    }
}

// The key must be present, since a const JSON object cannot be indexed by a missing one; callers
// test contains first. The same holds for readBool, readLayer and member.
std::string readString(const Json& json, const char* key, FileCompiler& compiler) {
    compiler.push(key);
    const Json& value = json[key];
    if (!value.is_string()) compiler.fail("expected a string, got " + json_read::describe(value));
    compiler.pop();
    return value.get<std::string>();
}

bool readBool(const Json& json, const char* key, FileCompiler& compiler) {
    compiler.push(key);
    const Json& value = json[key];
    if (!value.is_boolean()) compiler.fail("expected true or false, got " + json_read::describe(value));
    compiler.pop();
    return value.get<bool>();
}

// An entity's "layer": a layer's name or its number, 0 to 31.
int readLayer(const Json& json, FileCompiler& compiler) {
    compiler.push("layer");
    const Json& layer = json["layer"];
    int number = 0;
    if (layer.is_string()) {
        const auto named = layerFromName(layer.get<std::string>());
        if (!named) compiler.fail("unknown layer name '" + layer.get<std::string>() + "'");
        number = *named;
    } else if (layer.is_number_integer()) {
        ReadContext context(compiler);
        number = json_read::integer(layer, context);
        if (number < 0 || number > 31) compiler.fail("expected a layer from 0 to 31");
    } else {
        compiler.fail("expected a layer number or name, got " + json_read::describe(layer));
    }
    compiler.pop();
    return number;
}

// The index of the child of `node` that one segment of an entity path names (a name: the first child
// so called); -1 when there is none.
int childIndex(const EntityDescription& node, const std::variant<std::string, int>& segment) {
    if (const int* number = std::get_if<int>(&segment)) {
        // The upper bound is enough of a test here, as the path parser lets no negative index
        // through.
        return *number < static_cast<int>(node.children.size()) ? *number : -1;
    }
    const auto& name = std::get<std::string>(segment);
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        if (node.children[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// A segment of an entity path as messages show it: its name, or "#N".
std::string segmentText(const std::variant<std::string, int>& segment) {
    if (const int* number = std::get_if<int>(&segment)) return "#" + std::to_string(*number);
    return std::get<std::string>(segment);
}

// The type test is passed as a pointer to one of Json's own predicates, such as is_array. The
// result refers into the document and is valid as long as the document is.
const Json& member(const Json& json, const char* key, FileCompiler& compiler,
                   bool (Json::*is)() const noexcept, const char* expected) {
    compiler.push(key);
    const Json& value = json[key];
    if (!(value.*is)())
        compiler.fail(std::string("expected ") + expected + ", got " + json_read::describe(value));
    compiler.pop();
    return value;
}

}  // namespace

// ---------------------------------------------------------------- library helpers

bool LibraryState::isInstanceOf(const ComponentType* candidate, const ComponentType* required) {
    // Whether one registered type derives from another is found by creating a throwaway component
    // and asking the required type about it. The answer is kept for the pair, so a repeated
    // question creates nothing. A type that cannot be created counts as an instance of itself
    // alone.
    if (candidate == required) return true;
    const auto key = std::make_pair(candidate, required);
    const auto it = instanceOf.find(key);
    if (it != instanceOf.end()) return it->second;
    const std::unique_ptr<Component> probe = candidate->create();
    const bool result = probe && required->isInstance(*probe);
    instanceOf[key] = result;
    return result;
}

bool LibraryState::isCreatable(const ComponentType* type) {
    // Found by a trial creation, done once per type; a null result means that files cannot use the
    // type.
    const auto it = creatable.find(type);
    if (it != creatable.end()) return it->second;
    const bool result = type->create() != nullptr;
    creatable[type] = result;
    return result;
}

// ---------------------------------------------------------------- ReadContext

void ReadContext::fail(const std::string& message) const {
    compiler_.fail(message);
}
std::shared_ptr<const ReferenceTarget> ReadContext::reference(const std::string& path,
                                                              const std::string& componentType) {
    return compiler_.reference(path, componentType);
}
std::function<PrefabPtr()> ReadContext::prefab(const std::string& file) {
    return compiler_.prefabValue(file);
}
AssetCache& ReadContext::assets() {
    return compiler_.library().assets;
}
const std::filesystem::path& ReadContext::dataFolder() const {
    return compiler_.library().dataFolder;
}
const ComponentRegistry& ReadContext::registry() const {
    return compiler_.library().registry;
}
// A Place keeps its token pushed for as long as it lives. When a reader fails, the error has
// already copied the place text before unwinding pops the token.
ReadContext::Place::Place(FileCompiler& compiler, std::string token) : compiler_(compiler) {
    compiler_.push(std::move(token));
}
ReadContext::Place::~Place() {
    compiler_.pop();
}

// ---------------------------------------------------------------- failing

std::string FileCompiler::placeText() const {
    // The tokens entities, 3 and name give "/entities/3/name"; at the top of the document the text
    // is empty.
    std::string text;
    for (const std::string& token : place_) {
        text += '/';
        text += escapeToken(token);
    }
    return text;
}

void FileCompiler::fail(const std::string& message) const {
    failAt(placeText(), message);
}

// Takes the place explicitly for errors that do not belong to the current one, such as a path
// resolved after the walk or a position reported by the JSON parser. The throw skips the plain
// pops and leaves a partial tree, so the compiler is not fit to go on after a failure.
void FileCompiler::failAt(const std::string& place, const std::string& message) const {
    throw CompileFailure{Error{display_, place, message}};
}

// ---------------------------------------------------------------- documents

Json FileCompiler::parse(std::string_view text) const {
    // The limits first: the fast reader below would take any length.
    if (const Result<> within = checkJsonLimits(text, kSceneTextLimits); !within)
        failAt(within.error().place, "not valid JSON: " + within.error().message);
    // A text the fast reader declines goes to the full parser, which either reads it after all or
    // says where it is wrong.
    if (std::optional<Json> plain = readPlainJson(text)) return std::move(*plain);
    Result<Json> document = parseJsonText<Json>(text, kSceneTextLimits);
    if (!document) failAt(document.error().place, "not valid JSON: " + document.error().message);
    return std::move(document).value();
}

std::shared_ptr<const EntityDescription> FileCompiler::compileScene(std::string_view text) {
    return refusingLibraryErrors([&] { return compileSceneDocument(parse(text)); });
}

// Here top_ is no entity: it just holds the scene's top level as its children.
std::shared_ptr<const EntityDescription> FileCompiler::compileSceneDocument(const Json& document) {
    if (!document.is_object())
        fail("expected a scene object {\"entities\": [...]}, got " + json_read::describe(document));
    checkKeys(document, {"entities"}, "a scene", *this);
    if (!document.contains("entities")) fail("a scene needs \"entities\"");
    const Json& entities = member(document, "entities", *this, &Json::is_array, "an array of entities");
    push("entities");
    for (std::size_t i = 0; i < entities.size(); ++i) {
        push(std::to_string(i));
        EntityDescription entity;
        const Json& json = entities[i];
        if (json.is_object() && json.contains("keepAcrossLoads")) {
            // Only the scene's own top level may carry it: elsewhere it is an unknown key.
            Json rest = json;
            rest.erase("keepAcrossLoads");
            // The copy without the key passes compileEntity's key check. The path {i} is the
            // entity's position in top_.children, which holds because entities are appended in
            // file order.
            compileEntity(rest, entity, {static_cast<int>(i)}, 1);
            // Set after compileEntity, since a template instance starts by overwriting the whole
            // description.
            entity.keepAcrossLoads = readBool(json, "keepAcrossLoads", *this);
        } else {
            compileEntity(json, entity, {static_cast<int>(i)}, 1);
        }
        top_.children.push_back(std::move(entity));
        pop();
    }
    pop();
    // Has to wait until the last entity is in place, as a path may name a later one, and has to
    // come before top_ is moved out.
    resolvePending();
    return std::make_shared<const EntityDescription>(std::move(top_));
}

std::shared_ptr<const EntityDescription> FileCompiler::compileTemplate(std::string_view text) {
    return refusingLibraryErrors([&] { return compileTemplateDocument(parse(text)); });
}

std::shared_ptr<const EntityDescription> FileCompiler::compileTemplateDocument(const Json& document) {
    if (!document.is_object())
        fail("expected a template object {\"entity\": {...}}, got " + json_read::describe(document));
    checkKeys(document, {"entity"}, "a template", *this);
    if (!document.contains("entity")) fail("a template needs \"entity\"");
    push("entity");
    // The empty path stands for the root itself, so here top_ is a real entity, unlike in a scene.
    compileEntity(document["entity"], top_, {}, 1);
    pop();
    top_.templateRoot = true;
    resolvePending();
    return std::make_shared<const EntityDescription>(std::move(top_));
}

// ---------------------------------------------------------------- entities

void FileCompiler::compileEntity(const Json& json, EntityDescription& out, const std::vector<int>& path,
                                 int depth) {
    // The top entity has depth 1 and a child one more than its parent, so level 200 is accepted
    // and level 201 refused.
    if (depth > kMaxDepth) fail("entities nested deeper than " + std::to_string(kMaxDepth));
    if (!json.is_object()) fail("expected an entity object, got " + json_read::describe(json));
    checkKeys(
        json,
        {"name", "tag", "layer", "active", "transform", "components", "children", "prefab", "overrides"},
        "an entity", *this);
    // base_ is the path of the root that relative references start from, and rootsUp_ the number
    // of template roots between that root and the entity holding the reference. An instance
    // changes both for itself and its added children, so the old values are put back at the end
    // for the siblings that follow.
    const std::vector<int> savedBase = base_;
    const int savedRootsUp = rootsUp_;
    const bool instance = json.contains("prefab");
    if (instance) {
        push("prefab");
        const std::string file = readString(json, "prefab", *this);
        // A full copy of the shared description, so this instance's changes stay out of the
        // template and its other instances. The keys read below replace just what they name;
        // without a "name" the template's name remains.
        out = *templateForInstance(file);
        out.templateRoot = true;
        pop();
        // What an instance adds or changes is written from the instance's point of view.
        base_ = path;
        // With an instance as the scene's third entity base_ is {2}, and "Body" in a component
        // added to it means that entity's child Body, not a Body at the scene's top level.
        rootsUp_ = 0;
    } else if (!json.contains("name")) {
        fail("an entity needs a \"name\" (or a \"prefab\")");
    }
    if (json.contains("name")) out.name = readString(json, "name", *this);
    if (json.contains("tag")) out.tag = readString(json, "tag", *this);
    if (json.contains("active")) out.active = readBool(json, "active", *this);
    if (json.contains("layer")) out.layer = readLayer(json, *this);
    if (json.contains("transform")) {
        push("transform");
        compileTransform(json["transform"], out);
        pop();
    }
    // Overrides come before the added components and children, so their paths and component types
    // can match only what the template brought.
    if (json.contains("overrides")) {
        push("overrides");
        if (!instance) fail("only a template instance (with \"prefab\") has overrides");
        applyOverrides(json["overrides"], out, path);
        pop();
    }
    if (json.contains("components")) {
        push("components");
        compileComponents(json["components"], out);
        pop();
    }
    if (json.contains("children")) {
        const Json& children = member(json, "children", *this, &Json::is_array, "an array of entities");
        push("children");
        for (std::size_t i = 0; i < children.size(); ++i) {
            push(std::to_string(i));
            std::vector<int> childPath = path;
            // The index counts the children already there: under an instance whose template has
            // three, the first added child gets 3, though its place in the file is 0. Appending
            // also keeps the indices of the template's own children valid, and its resolved
            // references depend on them.
            childPath.push_back(static_cast<int>(out.children.size()));
            EntityDescription child;
            compileEntity(children[i], child, childPath, depth + 1);
            out.children.push_back(std::move(child));
            pop();
        }
        pop();
    }
    base_ = savedBase;
    rootsUp_ = savedRootsUp;
}

// Parts that are absent stay as they are, so an instance or an override that gives a position
// alone keeps the template's rotation and scale.
void FileCompiler::compileTransform(const Json& json, EntityDescription& out) {
    if (!json.is_object())
        fail("expected {\"position\", \"rotation\", \"scale\"}, got " + json_read::describe(json));
    checkKeys(json, {"position", "rotation", "scale"}, "a transform", *this);
    ReadContext context(*this);
    if (json.contains("position")) {
        auto place = context.at("position");
        out.position = json_read::vec3(json["position"], context);
    }
    if (json.contains("rotation")) {  // Euler angles in degrees
        auto place = context.at("rotation");
        out.rotation = rotationFromEuler(json_read::vec3(json["rotation"], context));
    }
    if (json.contains("scale")) {  // one number for a uniform scale, or three
        auto place = context.at("scale");
        const Json& scale = json["scale"];
        out.scale =
            scale.is_number() ? Vec3(json_read::number(scale, context)) : json_read::vec3(scale, context);
    }
}

void FileCompiler::compileComponents(const Json& json, EntityDescription& out) {
    if (!json.is_array()) fail("expected an array of components, got " + json_read::describe(json));
    for (std::size_t i = 0; i < json.size(); ++i) {
        push(std::to_string(i));
        const Json& item = json[i];
        if (!item.is_object())
            fail("expected a component object {\"type\": ...}, got " + json_read::describe(item));
        checkKeys(item, {"type", "enabled", "fields"}, "a component", *this);
        if (!item.contains("type")) fail("a component needs a \"type\"");
        const std::string typeName = readString(item, "type", *this);
        const ComponentType* type = library_.registry.find(typeName);
        if (!type) {
            push("type");
            fail("unknown component type '" + typeName + "'");
        }
        // Refused here, while the place in the file is known, instead of when the component is
        // built.
        if (!library_.isCreatable(type)) {
            push("type");
            fail("component type '" + typeName + "' cannot be created from a file");
        }
        ComponentDescription component;
        component.type = type;
        if (item.contains("enabled")) component.enabled = readBool(item, "enabled", *this);
        if (item.contains("fields")) {
            push("fields");
            compileFields(item["fields"], *type, component);
            pop();
        }
        // Two components of one type are both kept; an override by type name reaches the first of
        // them.
        out.components.push_back(std::move(component));
        pop();
    }
}

void FileCompiler::compileFields(const Json& json, const ComponentType& type, ComponentDescription& out) {
    if (!json.is_object()) fail("expected an object of field values, got " + json_read::describe(json));
    for (const auto& [key, value] : json.items()) {
        push(key);
        const FieldInfo* field = type.findField(key);
        if (!field) fail(type.name() + " has no field '" + key + "'");
        FieldApply apply = compileValue(value, *field, type);
        // With an override the component may already hold a value for this field. Its function is
        // replaced where it stands, so the template's value is not stored at all and the order of
        // the fields is unchanged.
        const auto existing = std::find_if(out.fields.begin(), out.fields.end(),
                                           [&](const FieldSet& set) { return set.field == field; });
        if (existing != out.fields.end()) {
            existing->apply = std::move(apply);
        } else {
            out.fields.push_back(FieldSet{field, std::move(apply)});
        }
        pop();
    }
}

// Chooses by the field's C++ type: a codec with a reader first, then a registered enumeration,
// then a reference to a component. The value's form is checked now, and the returned function does
// the storing when a component is built.
FieldApply FileCompiler::compileValue(const Json& json, const FieldInfo& field, const ComponentType& type) {
    ReadContext context(*this);
    if (const FieldCodec* codec = library_.codecs.find(field.type); codec && codec->read)
        return codec->read(json, context);
    if (const ComponentRegistry::EnumField* enumeration = library_.registry.findEnum(field.type)) {
        std::string names;
        for (const auto& [name, number] : enumeration->names) names += (names.empty() ? "" : ", ") + name;
        int value = 0;
        if (json.is_string()) {
            const auto it =
                std::find_if(enumeration->names.begin(), enumeration->names.end(),
                             [&](const auto& entry) { return entry.first == json.get<std::string>(); });
            if (it == enumeration->names.end())
                fail("expected one of " + names + ", got '" + json.get<std::string>() + "'");
            value = it->second;
        } else if (json.is_number_integer()) {
            value = json_read::integer(json, context);
            // A number must be one that the enumeration lists, so a value between or beyond the
            // named ones is refused.
            const bool known = std::any_of(enumeration->names.begin(), enumeration->names.end(),
                                           [&](const auto& entry) { return entry.second == value; });
            if (!known) fail("expected one of " + names + " (or its number), got " + std::to_string(value));
        } else {
            fail("expected one of " + names + ", got " + json_read::describe(json));
        }
        return [assign = enumeration->assign, value](void* f, BuildContext&) { assign(f, value); };
    }
    if (const ComponentRegistry::ReferenceField* reference = library_.registry.findReference(field.type)) {
        const std::string& wanted = reference->componentName;
        if (!reference->isArray) {
            // Null stores nothing, so the field keeps what the new component starts with. In an
            // override this function replaces the template's and so drops the template's
            // reference.
            if (json.is_null()) {
                return [](void*, BuildContext&) {};
            }
            if (!json.is_string())
                fail("expected the path of an entity with a " + wanted + ", got " +
                     json_read::describe(json));
            // The target has no indices yet. The function below shares it with the pending list,
            // and resolvePending fills it in before the finished tree is handed out.
            auto target = this->reference(json.get<std::string>(), wanted);
            return [assign = reference->assign, target, wanted, path = json.get<std::string>()](
                       void* f, BuildContext& build) {
                Entity* entity = build.resolve(*target);
                // This also catches a component type that resolvePending had to leave unchecked.
                if (!entity || !assign(*entity, f)) build.fail("'" + path + "' has no " + wanted);
            };
        }
        if (!json.is_array())
            fail("expected an array of paths of entities with a " + wanted + ", got " +
                 json_read::describe(json));
        std::vector<std::pair<std::string, std::shared_ptr<const ReferenceTarget>>> targets;
        for (std::size_t i = 0; i < json.size(); ++i) {
            // The index is part of the place while the path is queued, so a bad third element is
            // reported at "/2" below the field, even though it is found out later.
            auto place = context.at(i);
            if (!json[i].is_string())
                fail("expected the path of an entity with a " + wanted + ", got " +
                     json_read::describe(json[i]));
            targets.emplace_back(json[i].get<std::string>(),
                                 this->reference(json[i].get<std::string>(), wanted));
        }
        // Targets are assigned one by one in file order, and a failure names the path it came
        // from.
        return [assign = reference->assign, targets, wanted](void* f, BuildContext& build) {
            for (const auto& [path, target] : targets) {
                Entity* entity = build.resolve(*target);
                if (!entity || !assign(*entity, f)) build.fail("'" + path + "' has no " + wanted);
            }
        };
    }
    fail("field '" + field.name + "' of " + type.name() + " has a type the loader has no reader for");
}

// ---------------------------------------------------------------- templates

void FileCompiler::checkDataPath(const std::string& file) const {
    // Whole path parts are compared: "a..b" passes, while "prefabs/../x" is refused even though it
    // would end up inside the folder.
    const std::filesystem::path path(file);
    const bool climbs = std::any_of(path.begin(), path.end(), [](const auto& part) { return part == ".."; });
    if (file.empty() || path.is_absolute() || climbs) {
        fail("expected a file path inside the data folder (\"prefabs/enemy.prefab.json\"), got '" + file +
             "'");
    }
}

std::shared_ptr<FilePrefab> FileCompiler::readTemplate(const std::string& file) {
    checkDataPath(file);
    // The shell is registered before it has a description, and that state means "being read". A
    // use of the same file from within it finds the shell, instead of starting to read the file
    // again without end.
    auto shell = std::make_shared<FilePrefab>(file);
    library_.prefabs[file] = shell;
    library_.readThisLoad.push_back(file);
    std::ifstream in(library_.dataFolder / file, std::ios::binary);
    if (!in) fail("cannot read the template file '" + library_.displayName(file) + "'");
    std::ostringstream text;
    text << in.rdbuf();
    // The nested compiler has its own tree, place and pending references, so paths in the template
    // are resolved within the template.
    FileCompiler compiler(library_, library_.displayName(file), false);
    try {
        shell->description = compiler.compileTemplate(text.str());
    } catch (CompileFailure& failure) {
        // The failure is caught by reference, so the rethrow carries the added note. With
        // templates inside templates each level adds its own, innermost first, while the error
        // keeps the file and place where it arose.
        failure.error.message += " (in the template used by " + display_ + " at " + placeText() + ")";
        throw;
    }
    return shell;
}

// An instance copies the template's content, so the template must have been read to its end. A
// finished one is taken from the library, and one not met before is read now.
std::shared_ptr<const EntityDescription> FileCompiler::templateForInstance(const std::string& file) {
    auto& stack = library_.instancing;
    // If A holds an instance of B and B one of A, compiling B finds A on the stack and fails.
    if (std::find(stack.begin(), stack.end(), file) != stack.end()) {
        fail("template '" + file + "' contains an instance of itself");
    }
    const auto it = library_.prefabs.find(file);
    if (it != library_.prefabs.end() && it->second->description) return it->second->description;
    // An entry with no description and not on the stack can be one that is being read for a prefab
    // field; it has no content to copy yet.
    if (it != library_.prefabs.end()) fail("template '" + file + "' contains an instance of itself");
    stack.push_back(file);
    struct Pop {
        std::vector<std::string>& stack;
        // Done in a destructor so that the name leaves the stack also when reading throws.
        ~Pop() { stack.pop_back(); }
    } popper{stack};
    return readTemplate(file)->description;
}

std::function<PrefabPtr()> FileCompiler::prefabValue(const std::string& file) {
    checkDataPath(file);
    const auto it = library_.prefabs.find(file);
    // Unlike an instance, a field needs a pointer and not the content, so a template may name
    // itself, like an enemy that spawns more of its kind. A strong pointer would close a ring from
    // the template through its description and this function back to itself.
    if (it != library_.prefabs.end() && !it->second->description) {
        // Still being read: this file is the template itself or one that encloses it.
        return [weak = std::weak_ptr<FilePrefab>(it->second)]() -> PrefabPtr { return weak.lock(); };
    }
    // This template is complete, at the latest when readTemplate returns, so the function may
    // share ownership of it.
    PrefabPtr prefab = it != library_.prefabs.end() ? it->second : readTemplate(file);
    return [prefab] { return prefab; };
}

void FileCompiler::applyOverrides(const Json& json, EntityDescription& instance,
                                  const std::vector<int>& instancePath) {
    if (!json.is_object()) fail("expected an object of overrides by path, got " + json_read::describe(json));
    // Overrides run in file order on the instance's copy, and a new name counts at once: after
    // "Body" is renamed "Torso", a later key has to say "Torso/Hand".
    for (const auto& [pathText, change] : json.items()) {
        push(pathText);
        const Result<EntityPath> parsed = parseEntityPath(pathText);
        if (!parsed) fail("expected a path inside the template: " + parsed.error().message);
        const EntityPath& path = parsed.value();
        if (path.absolute) fail("override paths start at the template's root (\"Body/Hand\", \".\")");
        // The path "." has no segments, so node then stays at the instance's root.
        EntityDescription* node = &instance;
        int rootsBetween = 0;
        for (const auto& segment : path.segments) {
            const int index = childIndex(*node, segment);
            if (index < 0) fail("the template has no entity at '" + pathText + "'");
            node = &node->children[static_cast<std::size_t>(index)];
            // Counts the template roots entered on the way, the final node included but not the
            // instance's own root. For "Body/Gun", where Gun is itself an instance inside the
            // template, the count is 1.
            if (node->templateRoot) ++rootsBetween;
        }
        if (!change.is_object()) fail("expected an object of changes, got " + json_read::describe(change));
        checkKeys(change, {"name", "tag", "layer", "active", "transform", "components"}, "an override",
                  *this);
        if (change.contains("name")) node->name = readString(change, "name", *this);
        if (change.contains("tag")) node->tag = readString(change, "tag", *this);
        if (change.contains("active")) node->active = readBool(change, "active", *this);
        if (change.contains("layer")) node->layer = readLayer(change, *this);
        if (change.contains("transform")) {
            push("transform");
            compileTransform(change["transform"], *node);
            pop();
        }
        if (change.contains("components")) {
            push("components");
            // An object keyed by type name, unlike the array of an entity's own components: an
            // override changes components that exist and cannot add one.
            const Json& components = change["components"];
            if (!components.is_object())
                fail("expected {\"ComponentType\": {\"field\": value}}, got " +
                     json_read::describe(components));
            const std::vector<int> savedBase = base_;
            const int savedRootsUp = rootsUp_;
            // A path in an override starts at the instance's root, even for a component deep
            // inside a nested template. rootsUp_ records how many template roots lie between the
            // two, and reference copies it into the target.
            base_ = instancePath;
            rootsUp_ = rootsBetween;
            for (const auto& [typeName, fields] : components.items()) {
                push(typeName);
                const ComponentType* type = library_.registry.find(typeName);
                if (!type) fail("unknown component type '" + typeName + "'");
                // Matches the registered type itself, not types derived from it, and takes the
                // first such component.
                const auto it = std::find_if(node->components.begin(), node->components.end(),
                                             [&](const ComponentDescription& c) { return c.type == type; });
                if (it == node->components.end())
                    fail("the template's entity '" + pathText + "' has no " + typeName);
                if (!fields.is_object())
                    fail("expected an object of field values, got " + json_read::describe(fields));
                // Here "enabled" is the component's switch and not a field. It is handled first
                // and then taken out of a copy, because compileFields would look it up among the
                // type's fields.
                for (const auto& [key, value] : fields.items()) {
                    if (key == "enabled") {
                        push(key);
                        if (!value.is_boolean())
                            fail("expected true or false, got " + json_read::describe(value));
                        it->enabled = value.get<bool>();
                        pop();
                    }
                }
                Json onlyFields = fields;
                onlyFields.erase("enabled");
                compileFields(onlyFields, *type, *it);
                pop();
            }
            base_ = savedBase;
            rootsUp_ = savedRootsUp;
            pop();
        }
        pop();
    }
}

// ---------------------------------------------------------------- references

std::shared_ptr<const ReferenceTarget> FileCompiler::reference(const std::string& text,
                                                               const std::string& componentType) {
    // Checks the form of the path now and leaves the search for later, since the entities it names
    // may not be compiled yet.
    Result<EntityPath> parsed = parseEntityPath(text);
    if (!parsed) fail("expected an entity path: " + parsed.error().message);
    EntityPath& path = parsed.value();
    if (path.absolute && !isScene_)
        fail("a template names its entities from its root (\"Body/Hand\", \".\"), not by absolute path");
    // Place, base and rootsUp are copied now, because they will have changed by the time the path
    // is resolved. An absolute path takes an empty base and so starts from top_.
    PendingReference pending;
    pending.place = placeText();
    pending.text = text;
    pending.absolute = path.absolute;
    pending.base = path.absolute ? std::vector<int>{} : base_;
    pending.rootsUp = path.absolute ? 0 : rootsUp_;
    pending.componentType = componentType;
    pending.target = std::make_shared<ReferenceTarget>();
    pending.target->absolute = path.absolute;
    pending.target->rootsUp = pending.rootsUp;
    // The segments are kept in the target's indices once resolved; until then they wait here.
    pendingPaths_.push_back(std::move(path));
    // The two lists grow together, so that one index finds a reference in this list and its path
    // in the other.
    pending_.push_back(std::move(pending));
    return pending_.back().target;
}

// The tree no longer changes here, so pointers into it hold. The walk goes from top_ to the base
// and then along the path, and the target receives the steps after the base: with Body as child 0
// and Hand as its child 1, "Body/Hand" becomes {0, 1}.
void FileCompiler::resolvePending() {
    for (std::size_t r = 0; r < pending_.size(); ++r) {
        const PendingReference& pending = pending_[r];
        const EntityPath& path = pendingPaths_[r];
        const EntityDescription* node = &top_;
        for (int index : pending.base) node = &node->children[static_cast<std::size_t>(index)];
        // In a scene an empty base is the list of top-level entities, so "." has nothing to name
        // there. In a template it is the root entity, and "." gives an empty list of indices.
        const bool atSceneTop = isScene_ && pending.base.empty();
        if (atSceneTop && path.segments.empty())
            failAt(pending.place, "'" + pending.text + "' names no entity: the scene's top level is not one");
        std::vector<int> indices;
        std::string walked = atSceneTop ? "the scene's top level" : "'.'";
        // walked names the last point reached, so for "Body/Hat" with no Hat the message says that
        // nothing called 'Hat' is under 'Body'.
        for (const auto& segment : path.segments) {
            const int index = childIndex(*node, segment);
            if (index < 0) {
                failAt(pending.place, "no entity '" + pending.text + "': nothing called '" +
                                          segmentText(segment) + "' under " + walked);
            }
            indices.push_back(index);
            node = &node->children[static_cast<std::size_t>(index)];
            walked = "'" + segmentText(segment) + "'";
        }
        if (!pending.componentType.empty()) {
            const ComponentType* required = library_.registry.find(pending.componentType);
            if (required) {
                const bool carries = std::any_of(
                    node->components.begin(), node->components.end(),
                    [&](const ComponentDescription& c) { return library_.isInstanceOf(c.type, required); });
                if (!carries) failAt(pending.place, "'" + pending.text + "' has no " + pending.componentType);
            }
            // A base type that files cannot name is checked when the entity is built.
        }
        // The field functions share this target, so they see the indices from now on. Being
        // numbers, the indices still hold when an instance renames the template's entities.
        pending.target->indices = std::move(indices);
    }
    pending_.clear();
    pendingPaths_.clear();
}

}  // namespace ef
