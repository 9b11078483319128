#pragma once
// The engine's bridge to Java: a small set of calls that game code makes on Android. Handles name Java
// classes and objects held by the bridge; a null handle means "none". Every call reports failure (a missing
// class, method or field, or a Java exception) as an empty result, after writing a warning to the log.
// Main thread only.

#include <cstdint>
#include <string_view>

namespace ef {

// A Java class held by the bridge (for the life of the process); null when empty.
struct JavaClass {
    void* handle = nullptr;
    explicit operator bool() const { return handle != nullptr; }
};

// A Java object held by the bridge (for the life of the process); null when empty.
struct JavaObject {
    void* handle = nullptr;
    explicit operator bool() const { return handle != nullptr; }
};

class JavaBridge {
public:
    virtual ~JavaBridge() = default;

    // The class with this fully qualified name ("a.b.Name"), or null.
    virtual JavaClass findClass(std::string_view qualifiedName) = 0;
    // Calls the public static method `method` of `cls` that takes no arguments and returns an object.
    // Null when the call fails or the method returns null.
    virtual JavaObject callStaticObjectMethod(JavaClass cls, std::string_view method) = 0;
    // Calls the public instance method `method` that takes one object accepting `argument`; false on failure.
    virtual bool callMethod(JavaObject target, std::string_view method, JavaObject argument) = 0;
    // Calls the public instance method `method` that takes two Java ints; false on failure.
    virtual bool callMethod(JavaObject target, std::string_view method, std::int32_t first,
                            std::int32_t second) = 0;
    // Reads the public static object field `field` of `cls`; null when missing or holding null.
    virtual JavaObject getStaticObjectField(JavaClass cls, std::string_view field) = 0;

    // The bridge in use: the one installed, or one whose every call fails (no Java on this platform).
    static JavaBridge& current();
    // Installs the bridge that current() returns (not owned; null restores the failing one).
    static void install(JavaBridge* bridge);
};

}  // namespace ef
