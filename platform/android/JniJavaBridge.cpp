/*
 * Calls into a Java VM by name. Each public method wraps its work in bridgeCall(), which finds the
 * thread's JNIEnv, opens a local reference frame, runs the body and turns a stated reason or a
 * pending Java exception into one warning and an empty result. The bodies look members up with the
 * Reflection helpers, check that the member is of the kind the JNI call needs, and only then make
 * that call. Whatever must outlive the frame is returned as a global reference.
 */
#include "platform/android/JniJavaBridge.h"

#include <jni.h>

#include <cstdarg>
#include <string>

#include "platform/core/Log.h"

namespace ef {

namespace {

constexpr jint kLocalFrameCapacity = 32;  // local references one bridge call may create
constexpr jint kStaticModifier = 0x0008;  // java.lang.reflect.Modifier.STATIC

// A local reference frame for one bridge call: everything local created inside is released on exit.
class LocalFrame {
public:
    // PushLocalFrame returns 0 on success; on failure an exception is pending, which bridgeCall()
    // collects.
    explicit LocalFrame(JNIEnv* env) : env_(env), pushed_(env->PushLocalFrame(kLocalFrameCapacity) == 0) {}
    ~LocalFrame() {
        // Popping a frame that was never pushed would release the references of an outer one.
        if (pushed_) env_->PopLocalFrame(nullptr);
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    bool ok() const { return pushed_; }

private:
    JNIEnv* env_;
    bool pushed_;
};

// A JNIEnv is valid on one thread only, so it is looked up for each call rather than stored with
// the bridge. A detached thread is attached and stays so for later calls; null means that no
// environment could be had.
JNIEnv* environment(JavaVM* vm) {
    void* env = nullptr;
    const jint status = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (status == JNI_EDETACHED) {
        if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
    } else if (status != JNI_OK) {
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

std::string javaString(JNIEnv* env, jstring text) {
    if (!text) return "null";
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) return "?";
    std::string result(chars);
    env->ReleaseStringUTFChars(text, chars);
    return result;
}

// Clears a pending Java exception and returns its text (empty when none was pending).
std::string takeException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return {};
    // Cleared before the lookups below, because JNI permits hardly any call while an exception is
    // pending. The local reference in thrown keeps the object usable.
    env->ExceptionClear();
    jclass objectClass = env->FindClass("java/lang/Object");
    jmethodID toString =
        objectClass ? env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;") : nullptr;
    std::string text = "exception";
    if (toString) {
        auto* message = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        // toString() may throw as well; that second exception is dropped and the general text
        // stays.
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        } else {
            text = javaString(env, message);
        }
    }
    return text;
}

// Reflection helpers over java.lang.Class and java.lang.reflect.*; each returns null on failure with the
// exception still pending.
struct Reflection {
    JNIEnv* env;

    jclass classOf(const char* name) { return env->FindClass(name); }

    // Calls an instance method declared by cls, which is given with slashes, passing the variadic
    // arguments on unchanged. It stops at the first failed lookup, since the next JNI call must
    // not run with an exception pending. A null without a pending exception means that the method
    // itself returned null.
    jobject callObject(jobject target, const char* cls, const char* method, const char* signature, ...) {
        jclass c = classOf(cls);
        if (!c) return nullptr;
        jmethodID id = env->GetMethodID(c, method, signature);
        if (!id) return nullptr;
        va_list args;
        va_start(args, signature);
        jobject result = env->CallObjectMethodV(target, id, args);
        va_end(args);
        return env->ExceptionCheck() ? nullptr : result;
    }
    jint callInt(jobject target, const char* cls, const char* method) {
        jclass c = classOf(cls);
        jmethodID id = c ? env->GetMethodID(c, method, "()I") : nullptr;
        return id ? env->CallIntMethod(target, id) : 0;
    }
    // A null arg stands for a method without parameters, as isPrimitive() uses it. A failed call
    // gives false, like a real false.
    bool callBool(jobject target, const char* cls, const char* method, const char* signature, jobject arg) {
        jclass c = classOf(cls);
        jmethodID id = c ? env->GetMethodID(c, method, signature) : nullptr;
        if (!id) return false;
        const bool result =
            arg ? env->CallBooleanMethod(target, id, arg) : env->CallBooleanMethod(target, id);
        return !env->ExceptionCheck() && result;
    }
    // FindClass cannot look up a primitive type, so its Class object is read from the TYPE field
    // of the box class: Integer.TYPE is int.class, which differs from Integer.class.
    jclass primitiveClass(const char* boxName) {
        jclass box = classOf(boxName);
        jfieldID type = box ? env->GetStaticFieldID(box, "TYPE", "Ljava/lang/Class;") : nullptr;
        return type ? static_cast<jclass>(env->GetStaticObjectField(box, type)) : nullptr;
    }
    bool isStatic(jobject member, const char* memberClass) {
        // A public static member has the modifiers 0x0001 | 0x0008 = 9, and 9 & 8 is 8; for a
        // public instance member 1 & 8 is 0.
        return (callInt(member, memberClass, "getModifiers") & kStaticModifier) != 0;
    }
    bool isPrimitive(jobject cls) { return callBool(cls, "java/lang/Class", "isPrimitive", "()Z", nullptr); }
    std::string nameOf(jobject member, const char* memberClass) {
        auto* name = static_cast<jstring>(callObject(member, memberClass, "getName", "()Ljava/lang/String;"));
        return name ? javaString(env, name) : std::string();
    }
};

// How an instance method returns: nothing, an object, or a primitive we do not call.
enum class ReturnKind { Void, Object, Unsupported };

ReturnKind returnKind(Reflection& r, jobject method) {
    jobject type = r.callObject(method, "java/lang/reflect/Method", "getReturnType", "()Ljava/lang/Class;");
    if (!type) return ReturnKind::Unsupported;
    // void must be tested before isPrimitive(), because Java counts void.class as primitive too
    // and a void method would then be Unsupported. IsSameObject is used since two references to
    // one object need not be equal as pointers.
    jclass voidType = r.primitiveClass("java/lang/Void");
    if (voidType && r.env->IsSameObject(type, voidType)) return ReturnKind::Void;
    return r.isPrimitive(type) ? ReturnKind::Unsupported : ReturnKind::Object;
}

}  // namespace

JniJavaBridge::JniJavaBridge(JavaVM_* vm) : vm_(vm) {}

namespace {

// Runs one bridge operation inside a local frame; logs a warning naming `what` when it fails.
template <class Result, class Body>
Result bridgeCall(JavaVM* vm, const std::string& what, Body body) {
    JNIEnv* env = environment(vm);
    if (!env) {
        log::warning("Java bridge: no Java environment on this thread (" + what + ")");
        return Result{};
    }
    LocalFrame frame(env);
    if (!frame.ok()) {
        log::warning("Java bridge: out of local references (" + what + "): " + takeException(env));
        return Result{};
    }
    std::string reason;
    Result result = body(env, reason);
    // Taken even when the body gave its own reason, so that no exception stays pending after the
    // call. With the reason "not found" and an exception text E the log gets "not found: E";
    // either one alone is also enough to fail the call.
    const std::string exception = takeException(env);
    if (!exception.empty()) reason = reason.empty() ? exception : reason + ": " + exception;
    if (!reason.empty()) {
        log::warning("Java bridge: " + what + " failed: " + reason);
        return Result{};
    }
    return result;
}

jobject globalOrNull(JNIEnv* env, jobject local) {
    return local ? env->NewGlobalRef(local) : nullptr;
}

}  // namespace

JavaClass JniJavaBridge::findClass(std::string_view qualifiedName) {
    std::string path(qualifiedName);
    // FindClass wants slashes, so "a.b.Name" becomes "a/b/Name"; the warning text keeps the dotted
    // form.
    for (char& c : path) {
        if (c == '.') c = '/';
    }
    return bridgeCall<JavaClass>(vm_, "class " + std::string(qualifiedName),
                                 [&](JNIEnv* env, std::string& reason) {
                                     jclass cls = env->FindClass(path.c_str());
                                     if (!cls) {
                                         reason = "not found";
                                         return JavaClass{};
                                     }
                                     return JavaClass{globalOrNull(env, cls)};
                                 });
}

JavaObject JniJavaBridge::callStaticObjectMethod(JavaClass cls, std::string_view method) {
    const std::string name(method);
    return bridgeCall<JavaObject>(vm_, "static method " + name, [&](JNIEnv* env, std::string& reason) {
        if (!cls) {
            reason = "no class";
            return JavaObject{};
        }
        Reflection r{env};
        auto* target = static_cast<jclass>(cls.handle);
        jclass classClass = r.classOf("java/lang/Class");
        jobjectArray noTypes = classClass ? env->NewObjectArray(0, classClass, nullptr) : nullptr;
        jstring javaName = env->NewStringUTF(name.c_str());
        // A null here comes with a pending Java exception, so no reason is set: bridgeCall()
        // reports the exception.
        if (!noTypes || !javaName) return JavaObject{};
        jobject reflected = r.callObject(target, "java/lang/Class", "getMethod",
                                         "(Ljava/lang/String;[Ljava/lang/Class;)Ljava/lang/reflect/Method;",
                                         javaName, noTypes);
        if (!reflected) return JavaObject{};
        // getMethod also finds instance methods and other return types, while
        // CallStaticObjectMethod may be used only with a static method that returns a reference.
        if (!r.isStatic(reflected, "java/lang/reflect/Method") ||
            returnKind(r, reflected) != ReturnKind::Object) {
            reason = "not a static method returning an object";
            return JavaObject{};
        }
        jobject result = env->CallStaticObjectMethod(target, env->FromReflectedMethod(reflected));
        if (env->ExceptionCheck()) return JavaObject{};
        if (!result) {
            reason = "returned null";
            return JavaObject{};
        }
        return JavaObject{globalOrNull(env, result)};
    });
}

bool JniJavaBridge::callMethod(JavaObject target, std::string_view method, JavaObject argument) {
    const std::string name(method);
    return bridgeCall<bool>(vm_, "method " + name + "(object)", [&](JNIEnv* env, std::string& reason) {
        if (!target) {
            reason = "no object";
            return false;
        }
        Reflection r{env};
        auto* self = static_cast<jobject>(target.handle);
        auto* arg = static_cast<jobject>(argument.handle);
        jclass cls = env->GetObjectClass(self);
        // The parameter type is not known here, and getMethod would need it exactly, so the public
        // methods are walked and the first fitting one is called. getMethods promises no order, so
        // with two overloads that accept the argument either may be the one.
        auto* methods = static_cast<jobjectArray>(
            r.callObject(cls, "java/lang/Class", "getMethods", "()[Ljava/lang/reflect/Method;"));
        if (!methods) return false;
        const jsize count = env->GetArrayLength(methods);
        for (jsize i = 0; i < count; ++i) {
            jobject candidate = env->GetObjectArrayElement(methods, i);
            if (r.nameOf(candidate, "java/lang/reflect/Method") != name ||
                r.isStatic(candidate, "java/lang/reflect/Method")) {
                continue;
            }
            auto* types = static_cast<jobjectArray>(r.callObject(
                candidate, "java/lang/reflect/Method", "getParameterTypes", "()[Ljava/lang/Class;"));
            if (!types || env->GetArrayLength(types) != 1) continue;
            jobject type = env->GetObjectArrayElement(types, 0);
            if (r.isPrimitive(type)) continue;
            // isInstance accepts subclasses of the parameter type. It is false for null, so a null
            // argument skips the test and fits any object parameter.
            if (arg && !r.callBool(type, "java/lang/Class", "isInstance", "(Ljava/lang/Object;)Z", arg))
                continue;
            const ReturnKind kind = returnKind(r, candidate);
            if (kind == ReturnKind::Unsupported) continue;
            jmethodID id = env->FromReflectedMethod(candidate);
            if (kind == ReturnKind::Void) {
                env->CallVoidMethod(self, id, arg);
            } else {
                env->CallObjectMethod(self, id, arg);
            }
            return !env->ExceptionCheck();
        }
        if (!env->ExceptionCheck()) reason = "no public method taking one object that accepts the argument";
        return false;
    });
}

bool JniJavaBridge::callMethod(JavaObject target, std::string_view method, std::int32_t first,
                               std::int32_t second) {
    const std::string name(method);
    return bridgeCall<bool>(vm_, "method " + name + "(int, int)", [&](JNIEnv* env, std::string& reason) {
        if (!target) {
            reason = "no object";
            return false;
        }
        Reflection r{env};
        auto* self = static_cast<jobject>(target.handle);
        jclass intType = r.primitiveClass("java/lang/Integer");
        jclass classClass = r.classOf("java/lang/Class");
        // Both elements start as int.class, so getMethod looks for exactly (int, int); a method
        // taking (Integer, Integer) or (long, long) does not match.
        jobjectArray types = intType && classClass ? env->NewObjectArray(2, classClass, intType) : nullptr;
        jstring javaName = env->NewStringUTF(name.c_str());
        if (!types || !javaName) return false;
        jobject reflected =
            r.callObject(env->GetObjectClass(self), "java/lang/Class", "getMethod",
                         "(Ljava/lang/String;[Ljava/lang/Class;)Ljava/lang/reflect/Method;", javaName, types);
        if (!reflected) return false;
        const ReturnKind kind = returnKind(r, reflected);
        if (r.isStatic(reflected, "java/lang/reflect/Method") || kind == ReturnKind::Unsupported) {
            reason = "not an instance method returning nothing or an object";
            return false;
        }
        jmethodID id = env->FromReflectedMethod(reflected);
        // A variadic call does not convert to the Java parameter types, so the values are passed
        // as true jint variables.
        const jint a = first;
        const jint b = second;
        if (kind == ReturnKind::Void) {
            env->CallVoidMethod(self, id, a, b);
        } else {
            env->CallObjectMethod(self, id, a, b);
        }
        return !env->ExceptionCheck();
    });
}

JavaObject JniJavaBridge::getStaticObjectField(JavaClass cls, std::string_view field) {
    const std::string name(field);
    return bridgeCall<JavaObject>(vm_, "static field " + name, [&](JNIEnv* env, std::string& reason) {
        if (!cls) {
            reason = "no class";
            return JavaObject{};
        }
        Reflection r{env};
        auto* target = static_cast<jclass>(cls.handle);
        jstring javaName = env->NewStringUTF(name.c_str());
        if (!javaName) return JavaObject{};
        // getField sees public fields only, inherited ones included; for other names it throws,
        // and the pending exception becomes the warning.
        jobject reflected = r.callObject(target, "java/lang/Class", "getField",
                                         "(Ljava/lang/String;)Ljava/lang/reflect/Field;", javaName);
        if (!reflected) return JavaObject{};
        jobject type = r.callObject(reflected, "java/lang/reflect/Field", "getType", "()Ljava/lang/Class;");
        if (!type) return JavaObject{};
        if (!r.isStatic(reflected, "java/lang/reflect/Field") || r.isPrimitive(type)) {
            reason = "not a static object field";
            return JavaObject{};
        }
        // This reads the field as it is now. The handle keeps naming that object even if Java
        // later stores another one in the field, so a caller that wants the current value must ask
        // again.
        jobject value = env->GetStaticObjectField(target, env->FromReflectedField(reflected));
        if (!value) {
            reason = "holds null";
            return JavaObject{};
        }
        return JavaObject{globalOrNull(env, value)};
    });
}

}  // namespace ef
