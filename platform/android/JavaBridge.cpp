/*
 * Chooses the bridge that game code calls through. One static pointer holds the installed bridge;
 * while it is null, current() hands out a fallback that logs what was asked for and returns empty
 * results, so callers need no null check of the bridge itself.
 */
#include "platform/android/JavaBridge.h"

#include <string>

#include "platform/core/Log.h"

namespace ef {

namespace {

// The bridge of a platform without Java: every call fails with a warning.
class UnavailableJavaBridge final : public JavaBridge {
public:
    JavaClass findClass(std::string_view name) override {
        fail("class " + std::string(name));
        return {};
    }
    JavaObject callStaticObjectMethod(JavaClass, std::string_view method) override {
        fail("static method " + std::string(method));
        return {};
    }
    bool callMethod(JavaObject, std::string_view method, JavaObject) override {
        fail("method " + std::string(method));
        return false;
    }
    bool callMethod(JavaObject, std::string_view method, std::int32_t, std::int32_t) override {
        fail("method " + std::string(method));
        return false;
    }
    JavaObject getStaticObjectField(JavaClass, std::string_view field) override {
        fail("field " + std::string(field));
        return {};
    }

private:
    static void fail(const std::string& what) {
        log::warning("Java bridge: no Java on this platform (" + what + ")");
    }
};

UnavailableJavaBridge& unavailable() {
    static UnavailableJavaBridge bridge;
    return bridge;
}

// Returned by reference so that install() can assign through it while current() reads the same
// pointer.
JavaBridge*& installed() {
    static JavaBridge* bridge = nullptr;
    return bridge;
}

}  // namespace

JavaBridge& JavaBridge::current() {
    return installed() ? *installed() : unavailable();
}

void JavaBridge::install(JavaBridge* bridge) {
    // A reference taken from current() before this call still names the former bridge.
    installed() = bridge;
}

}  // namespace ef
