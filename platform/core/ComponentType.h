#pragma once
// The description of a component type, written once per type: its name for scene files, a factory, its
// fields (for the loader), its named operations (for delayed calls, buttons and animation events) and
// which engine hooks it overrides (so the engine calls only those).
//
// A component type declares:
//     static void describe(ef::TypeBuilder<MyComponent>& type) {
//         type.name("MyComponent");
//         type.field("speed", &MyComponent::speed);
//         type.operation("Jump", &MyComponent::Jump);
//     }

#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

namespace ef {

class Component;
class Object;

// The argument a binding passes to an operation: none, an int, a float, a bool, a string or an object.
using OperationArgument = std::variant<std::monostate, int, float, bool, std::string, Object*>;

// Engine hooks, as bits: a component is called only for the hooks its type overrides.
enum HookBits : std::uint32_t {
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
    kHookStart = 1u << 2,
    kHookImmediateGui = 1u << 3,
    kHookApplicationPause = 1u << 4,
    kHookQuit = 1u << 5,
    kHookContactEvents = 1u << 6,  // any of the four contact and trigger hooks
};

struct FieldInfo {
    std::string name;
    std::type_index type;                      // the C++ type of the member
    std::function<void*(Component&)> address;  // where the member lives in an instance
};

struct OperationInfo {
    std::string name;
    // What the operation takes: monostate (nothing), int, float, bool, string or an object.
    std::type_index argumentType;
    // Calls the operation; returns false when the argument cannot be converted to what it takes.
    std::function<bool(Component&, const OperationArgument&)> call;
};

class ComponentType {
public:
    const std::string& name() const { return name_; }
    std::uint32_t hooks() const { return hooks_; }
    bool overrides(HookBits hook) const { return (hooks_ & hook) != 0; }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<OperationInfo>& operations() const { return operations_; }
    const FieldInfo* findField(std::string_view name) const;
    const OperationInfo* findOperation(std::string_view name) const;
    std::unique_ptr<Component> create() const { return factory_(); }
    // Whether `component` is an instance of this type or of a type derived from it.
    bool isInstance(const Component& component) const { return isInstance_(component); }

    // The description of T, built on first use from T::describe.
    template <class T>
    static const ComponentType& of();

private:
    template <class T>
    friend class TypeBuilder;

    std::string name_;
    std::uint32_t hooks_ = 0;
    std::vector<FieldInfo> fields_;
    std::vector<OperationInfo> operations_;
    std::function<std::unique_ptr<Component>()> factory_;
    std::function<bool(const Component&)> isInstance_;
};

namespace detail {

template <class Arg>
bool convertArgument(const OperationArgument& argument, std::decay_t<Arg>& out);

}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    void name(std::string name) { type_.name_ = std::move(name); }

    // A member of T or of a base of T.
    template <class M, class B>
    requires std::is_base_of_v<B, T>
    void field(std::string name, M B::*member) {
        type_.fields_.push_back(
            FieldInfo{std::move(name), std::type_index(typeid(M)),
                      [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); }});
    }

    template <class B>
    requires std::is_base_of_v<B, T>
    void operation(std::string name, void (B::*fn)()) {
        type_.operations_.push_back(OperationInfo{std::move(name), std::type_index(typeid(std::monostate)),
                                                  [fn](Component& c, const OperationArgument&) {
                                                      (static_cast<T&>(c).*fn)();
                                                      return true;
                                                  }});
    }

    template <class B, class Arg>
    requires std::is_base_of_v<B, T>
    void operation(std::string name, void (B::*fn)(Arg)) {
        using Value = std::decay_t<Arg>;
        type_.operations_.push_back(OperationInfo{std::move(name), std::type_index(typeid(Value)),
                                                  [fn](Component& c, const OperationArgument& a) {
                                                      Value value{};
                                                      if (!detail::convertArgument<Arg>(a, value))
                                                          return false;
                                                      (static_cast<T&>(c).*fn)(value);
                                                      return true;
                                                  }});
    }

private:
    ComponentType& type_;
};

namespace detail {

template <class Arg>
bool convertArgument(const OperationArgument& argument, std::decay_t<Arg>& out) {
    using Value = std::decay_t<Arg>;
    if (std::holds_alternative<std::monostate>(argument)) {
        out = Value{};
        return true;
    }
    if constexpr (std::is_pointer_v<Value>) {
        using Pointee = std::remove_cv_t<std::remove_pointer_t<Value>>;
        const auto* object = std::get_if<Object*>(&argument);
        if (!object) return false;
        if (*object == nullptr) {
            out = nullptr;
            return true;
        }
        out = dynamic_cast<Value>(*object);
        (void)sizeof(Pointee);
        return out != nullptr;
    } else if constexpr (std::is_same_v<Value, int> || std::is_same_v<Value, float>) {
        if (const auto* i = std::get_if<int>(&argument)) {
            out = static_cast<Value>(*i);
            return true;
        }
        if (const auto* f = std::get_if<float>(&argument)) {
            out = static_cast<Value>(*f);
            return true;
        }
        return false;
    } else if constexpr (std::is_same_v<Value, bool>) {
        if (const auto* b = std::get_if<bool>(&argument)) {
            out = *b;
            return true;
        }
        if (const auto* i = std::get_if<int>(&argument)) {
            out = *i != 0;
            return true;
        }
        return false;
    } else if constexpr (std::is_same_v<Value, std::string>) {
        const auto* s = std::get_if<std::string>(&argument);
        if (!s) return false;
        out = *s;
        return true;
    } else {
        static_assert(sizeof(Value) == 0,
                      "operations take nothing, int, float, bool, std::string or an Object*");
    }
}

}  // namespace detail

// ComponentType::of<T>() is defined in Component.h, where Component is complete.

}  // namespace ef
