// Saving a world's entities as scene text, for round trips and tools.

#include "platform/core/World.h"
#include "platform/scene/LibraryState.h"
#include "platform/scene/SceneLibrary.h"

namespace ef {

namespace {

Json numbers(Vec3 v) {
    return json_write::vector(&v.x, 3);
}

// Writes entities depth first, each with its components and children nested inside it. Anything
// that has no written form throws WriteFailure, which unwinds the whole recursion up to saveScene.
class SceneWriter {
public:
    SceneWriter(const LibraryState& library) : library_(library), context_(library.registry) {}

    // Values equal to the defaults are left out. An entity at (0, 2, 0) that is otherwise plain
    // gets only its name and a transform holding a position. Comparisons are exact, so even a tiny
    // offset is written.
    Json entity(const Entity& e) {
        Json out = Json::object();
        out["name"] = e.name();
        if (e.tag() != "Untagged") out["tag"] = e.tag();
        if (e.layer() != kDefaultLayer) out["layer"] = e.layer();
        if (!e.activeSelf()) out["active"] = false;
        const Transform& t = e.transform();
        Json transform = Json::object();
        if (t.localPosition() != Vec3(0.0f)) transform["position"] = numbers(t.localPosition());
        if (t.localRotation() != identityRotation())
            transform["rotation"] = json_write::rotation(t.localRotation());
        if (t.localScale() != Vec3(1.0f)) transform["scale"] = numbers(t.localScale());
        if (!transform.empty()) out["transform"] = transform;
        Json components = Json::array();
        for (const auto& c : e.components()) components.push_back(component(*c));
        if (!components.empty()) out["components"] = components;
        Json children = Json::array();
        for (int i = 0; i < e.childCount(); ++i) children.push_back(entity(*e.child(i)));
        if (!children.empty()) out["children"] = children;
        return out;
    }

private:
    Json component(const Component& c) {
        const ComponentType& type = c.type();
        // Compares the type object and not just its name: a file holds only the name, so looking
        // that name up must lead back to this very type.
        if (library_.registry.find(type.name()) != &type) {
            throw WriteFailure{"component type '" + type.name() + "' on '" + absolutePathOf(c.entity()) +
                               "' is not registered"};
        }
        Json out = Json::object();
        out["type"] = type.name();
        if (!c.enabled()) out["enabled"] = false;
        Json fields = Json::object();
        // Unlike the entity's own values, fields are written even when they hold their defaults,
        // as no default is at hand to compare with.
        for (const FieldInfo& field : type.fields()) {
            // The accessor takes a mutable component; saving only reads through it.
            const void* address = field.address(const_cast<Component&>(c));
            fields[field.name] = value(field, address, c);
        }
        if (!fields.empty()) out["fields"] = fields;
        return out;
    }

    Json value(const FieldInfo& field, const void* address, const Component& c) {
        // The order matters: a codec that can write wins, then enums, then component references. A
        // codec with no write function falls through to the later cases.
        if (const FieldCodec* codec = library_.codecs.find(field.type); codec && codec->write) {
            return codec->write(address, context_);
        }
        if (const ComponentRegistry::EnumField* enumeration = library_.registry.findEnum(field.type)) {
            const int number = enumeration->read(address);
            // If two names share a number, the first one listed is written. A number without a
            // name is written as the integer itself.
            for (const auto& [name, value] : enumeration->names) {
                if (value == number) return name;
            }
            return number;
        }
        if (const ComponentRegistry::ReferenceField* reference =
                library_.registry.findReference(field.type)) {
            Json paths = Json::array();
            // Only the entity's path is written, so two components on one entity give the same
            // text. Empty references keep their slot as null.
            for (const Component* target : reference->read(address)) {
                paths.push_back(target ? Json(absolutePathOf(target->entity())) : Json(nullptr));
            }
            return reference->isArray ? paths : paths[0];
        }
        throw WriteFailure{"field '" + field.name + "' of " + c.type().name() + " on '" +
                           absolutePathOf(c.entity()) + "' has a type with no written form"};
    }

    const LibraryState& library_;
    WriteContext context_;
};

}  // namespace

// One failure discards everything written so far; the caller gets either the full text or an
// Error, not part of a scene.
Result<std::string> SceneLibrary::saveScene(const World& world) const {
    try {
        SceneWriter writer(*state_);
        Json entities = Json::array();
        for (const auto& root : world.roots()) entities.push_back(writer.entity(*root));
        Json document = Json::object();
        document["entities"] = std::move(entities);
        return document.dump(2);
    } catch (const WriteFailure& failure) {
        return Error{"(saved scene)", "", failure.message};
    }
}

}  // namespace ef
