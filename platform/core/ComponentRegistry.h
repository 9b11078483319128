#pragma once
// The component types that scene files may name, and what the loader needs to fill fields that refer to
// components or hold enumerations. Each module and game subsystem has a function that adds its types
// (e.g. registerPhysicsComponents(ComponentRegistry&)); the runner calls them all once.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Entity.h"

namespace ef {

class ComponentRegistry {
public:
    // How to fill a field of type Ref<T> (or std::vector<Ref<T>>) from the entity a path points at.
    struct ReferenceField {
        std::string componentName;  // for messages: what the entity must carry
        bool isArray = false;
        // Stores (or appends) a reference to the entity's component; false if it has none.
        std::function<bool(Entity&, void* field)> assign;
        // The components the field refers to now (one entry, possibly null, for a single reference).
        std::function<std::vector<const Component*>(const void* field)> read;
    };
    // How to fill a field of an enumeration type from a name or a number.
    struct EnumField {
        std::vector<std::pair<std::string, int>> names;
        std::function<void(void* field, int value)> assign;
        std::function<int(const void* field)> read;
    };

    // Adds a component type (T::describe names it), with its reference fields Ref<T> and vectors of them.
    template <class T>
    void add() {
        const ComponentType& type = ComponentType::of<T>();
        types_[type.name()] = &type;
        addReference<T>(type.name());
    }
    // Makes Ref<T> and std::vector<Ref<T>> loadable for a base class T that is not itself a type in files.
    template <class T>
    void addReference(const std::string& componentName) {
        references_[std::type_index(typeid(Ref<T>))] =
            ReferenceField{componentName, false,
                           [](Entity& e, void* field) {
                               T* c = e.getComponent<T>();
                               *static_cast<Ref<T>*>(field) = Ref<T>(c);
                               return c != nullptr;
                           },
                           [](const void* field) {
                               return std::vector<const Component*>{static_cast<const Ref<T>*>(field)->get()};
                           }};
        references_[std::type_index(typeid(std::vector<Ref<T>>))] =
            ReferenceField{componentName, true,
                           [](Entity& e, void* field) {
                               T* c = e.getComponent<T>();
                               static_cast<std::vector<Ref<T>>*>(field)->push_back(Ref<T>(c));
                               return c != nullptr;
                           },
                           [](const void* field) {
                               std::vector<const Component*> out;
                               for (const Ref<T>& ref : *static_cast<const std::vector<Ref<T>>*>(field))
                                   out.push_back(ref.get());
                               return out;
                           }};
    }
    // Makes fields of the enumeration E loadable by member name or by number.
    template <class E>
    void addEnum(std::vector<std::pair<std::string, int>> names) {
        enums_[std::type_index(typeid(E))] = EnumField{
            std::move(names), [](void* field, int value) { *static_cast<E*>(field) = static_cast<E>(value); },
            [](const void* field) { return static_cast<int>(*static_cast<const E*>(field)); }};
    }

    const ComponentType* find(std::string_view name) const {
        const auto it = types_.find(std::string(name));
        return it == types_.end() ? nullptr : it->second;
    }
    const ReferenceField* findReference(std::type_index type) const {
        const auto it = references_.find(type);
        return it == references_.end() ? nullptr : &it->second;
    }
    const EnumField* findEnum(std::type_index type) const {
        const auto it = enums_.find(type);
        return it == enums_.end() ? nullptr : &it->second;
    }
    const std::map<std::string, const ComponentType*>& types() const { return types_; }

private:
    std::map<std::string, const ComponentType*> types_;
    std::unordered_map<std::type_index, ReferenceField> references_;
    std::unordered_map<std::type_index, EnumField> enums_;
};

}  // namespace ef
