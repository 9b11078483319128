#pragma once
// The Java bridge over the Java Native Interface of a running Java VM (the app's own VM on Android, an
// embedded one in tests). Methods and fields are found by name through reflection, so callers never spell
// JNI signatures. Handles it returns are global references kept for the life of the process.

#include "platform/android/JavaBridge.h"

struct JavaVM_;  // the VM type of <jni.h>, kept out of this header

namespace ef {

class JniJavaBridge final : public JavaBridge {
public:
    // Uses `vm` (not owned) from the calling thread, attaching the thread if needed.
    explicit JniJavaBridge(JavaVM_* vm);

    JavaClass findClass(std::string_view qualifiedName) override;
    JavaObject callStaticObjectMethod(JavaClass cls, std::string_view method) override;
    bool callMethod(JavaObject target, std::string_view method, JavaObject argument) override;
    bool callMethod(JavaObject target, std::string_view method, std::int32_t first,
                    std::int32_t second) override;
    JavaObject getStaticObjectField(JavaClass cls, std::string_view field) override;

private:
    JavaVM_* vm_;
};

}  // namespace ef
