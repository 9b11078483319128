// The Java bridge and the vibration plugin against a real embedded JVM, with Java stand-ins of the plugin
// and of the player's activity that write down the calls they receive.

#include <gtest/gtest.h>
#include <jni.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/android/EngineActivity.h"
#include "platform/android/JniJavaBridge.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "services/AndroidVibrationPlugin.h"
#include "services/HapticFeedback.h"
#include "services/IAndroidVibrator.h"

namespace {

constexpr const char* kPluginPath = "corvane/vibrator/morvel/vibrator/CorvaneVibrator";
constexpr const char* kActivityPath = "net/edgefall/player/EdgefallActivity";

// The process's JVM, created on first use with the stand-ins on its class path (one per process).
JavaVM* jvm() {
    // The static local runs this once, and a failed start is kept as null rather than tried again.
    static JavaVM* vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + EDGEFALL_JAVA_CLASSES;
        JavaVMOption options[1];
        // JNI takes a plain char pointer and no ownership, so the string has to live until
        // JNI_CreateJavaVM returns.
        options[0].optionString = classPath.data();
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 1;
        args.options = options;
        // An option the JVM does not recognize makes the start fail instead of being skipped.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            return static_cast<JavaVM*>(nullptr);
        return created;
    }();
    return vm;
}

JNIEnv* env() {
    void* e = nullptr;
    // GetEnv gives an environment only on a thread attached to the JVM. The thread that created it
    // is attached, so the helpers must run on that one.
    jvm()->GetEnv(&e, JNI_VERSION_1_8);
    return static_cast<JNIEnv*>(e);
}

// Calls a static no-argument method of a stand-in directly (not through the bridge under test).
void callStatic(const char* cls, const char* method) {
    // FindClass wants slashes in the name, while the bridge is asked with dots. With no Java
    // caller on the stack, it searches the class path given at start.
    jclass c = env()->FindClass(cls);
    env()->CallStaticVoidMethod(c, env()->GetStaticMethodID(c, method, "()V"));
    // This thread never returns into Java, which would free local references by itself, so they
    // are deleted by hand.
    env()->DeleteLocalRef(c);
}

void setPluginFlag(const char* flag, bool value) {
    jclass c = env()->FindClass(kPluginPath);
    env()->SetStaticBooleanField(c, env()->GetStaticFieldID(c, flag, "Z"), value ? JNI_TRUE : JNI_FALSE);
    env()->DeleteLocalRef(c);
}

// The calls the plugin stand-in received since the last look.
std::string pluginJournal() {
    jclass c = env()->FindClass(kPluginPath);
    auto* text = static_cast<jstring>(
        env()->CallStaticObjectMethod(c, env()->GetStaticMethodID(c, "takeJournal", "()Ljava/lang/String;")));
    const char* chars = env()->GetStringUTFChars(text, nullptr);
    // The text is copied before the release, because the characters belong to the JVM and are
    // invalid afterwards.
    std::string result(chars);
    env()->ReleaseStringUTFChars(text, chars);
    env()->DeleteLocalRef(text);
    env()->DeleteLocalRef(c);
    return result;
}

using Journal = std::vector<std::string>;

// The real bridge, with a journal of what is asked of it; listed steps fail without reaching Java (as a
// missing class would).
class TracingBridge final : public ef::JavaBridge {
public:
    explicit TracingBridge(ef::JavaBridge& real) : real_(real) {}

    ef::JavaClass findClass(std::string_view name) override {
        // An empty handle stands for failure, so a listed step looks to the caller like a lookup
        // that found nothing, and Java is never entered.
        return trace("findClass " + std::string(name)) ? real_.findClass(name) : ef::JavaClass{};
    }
    ef::JavaObject callStaticObjectMethod(ef::JavaClass cls, std::string_view method) override {
        return trace("static " + std::string(method)) ? real_.callStaticObjectMethod(cls, method)
                                                      : ef::JavaObject{};
    }
    bool callMethod(ef::JavaObject target, std::string_view method, ef::JavaObject argument) override {
        return trace("call " + std::string(method)) && real_.callMethod(target, method, argument);
    }
    bool callMethod(ef::JavaObject target, std::string_view method, std::int32_t a, std::int32_t b) override {
        // The numbers are part of the entry, so a test can check them or make one exact call fail,
        // such as "call Vibrate 30 160".
        return trace("call " + std::string(method) + " " + std::to_string(a) + " " + std::to_string(b)) &&
               real_.callMethod(target, method, a, b);
    }
    ef::JavaObject getStaticObjectField(ef::JavaClass cls, std::string_view field) override {
        return trace("field " + std::string(field)) ? real_.getStaticObjectField(cls, field)
                                                    : ef::JavaObject{};
    }

    Journal journal;
    std::set<std::string> missing;

private:
    bool trace(const std::string& entry) {
        // Recorded before the check, so a request that is made to fail still shows in the journal.
        journal.push_back(entry);
        return !missing.contains(entry);
    }
    ef::JavaBridge& real_;
};

class JavaTest : public ::testing::Test {
protected:
    // The JVM is checked first because the helpers below use it. The plugin's handles are cleared
    // before the tracing bridge goes in, so the first request of a test has to look everything up
    // through it.
    void SetUp() override {
        ASSERT_NE(jvm(), nullptr) << "the JVM did not start";
        callStatic(kPluginPath, "reset");
        callStatic(kActivityPath, "start");
        AndroidVibrationPlugin::ResetForTests();
        ef::JavaBridge::install(&tracing);
    }
    // The installed bridge is a member of this fixture, so it is taken out before the fixture is
    // destroyed. The handles are static and would otherwise carry over to the next test.
    void TearDown() override {
        ef::JavaBridge::install(nullptr);
        AndroidVibrationPlugin::ResetForTests();
    }

    HapticFeedback& haptics() { return HapticFeedback::of(world); }

    // Order matters: the JVM starts here, while the fixture is built, and tracing keeps a
    // reference to real.
    ef::JniJavaBridge real{jvm()};
    TracingBridge tracing{real};
    ef::LogCapture log;
    ef::World world;
};

using JavaBridge = JavaTest;
using AndroidVibrationPluginOnJvm = JavaTest;

TEST_F(JavaBridge, CallsReachJavaWithTheirArguments) {
    const ef::JavaClass plugin = real.findClass(AndroidVibrationPlugin::pluginName);
    ASSERT_TRUE(plugin);
    const ef::JavaObject instance = real.callStaticObjectMethod(plugin, "getInstance");
    ASSERT_TRUE(instance);
    const ef::JavaClass activityClass = real.findClass(ef::android::kEngineActivityClass);
    const ef::JavaObject activity =
        real.getStaticObjectField(activityClass, ef::android::kCurrentActivityField);
    ASSERT_TRUE(activity);
    EXPECT_TRUE(real.callMethod(instance, "SetContext", activity));
    // A negative number and the largest int show that both arguments arrive with sign and full
    // width.
    EXPECT_TRUE(real.callMethod(instance, "Vibrate", -7, 2147483647));
    EXPECT_EQ(pluginJournal(), "getInstance;SetContext(current activity);Vibrate(-7,2147483647)");
    EXPECT_EQ(log.count("Java bridge"), 0);
}

TEST_F(JavaBridge, FailuresGiveEmptyResultsWithAWarningAndJavaStaysUsable) {
    const ef::JavaClass plugin = real.findClass(AndroidVibrationPlugin::pluginName);
    const ef::JavaObject instance = real.callStaticObjectMethod(plugin, "getInstance");
    const ef::JavaClass activityClass = real.findClass(ef::android::kEngineActivityClass);
    ASSERT_TRUE(instance && activityClass);

    struct Case {
        const char* name;
        std::function<bool()> call;  // true when the call (wrongly) succeeded
        const char* warning;
    };
    const Case cases[] = {
        {"missing class", [&] { return bool(real.findClass("no.such.Plugin")); },
         "class no.such.Plugin failed: not found"},
        {"missing static method", [&] { return bool(real.callStaticObjectMethod(plugin, "getOther")); },
         "NoSuchMethodException"},
        {"instance method called as static",
         [&] { return bool(real.callStaticObjectMethod(plugin, "toString")); },
         "not a static method returning an object"},
        {"wrong argument kind", [&] { return real.callMethod(instance, "Vibrate", instance); },
         "no public method taking one object"},
        {"missing two-int method", [&] { return real.callMethod(instance, "SetContext", 1, 2); },
         "NoSuchMethodException"},
        {"primitive field", [&] { return bool(real.getStaticObjectField(activityClass, "launchCount")); },
         "not a static object field"},
        {"missing field", [&] { return bool(real.getStaticObjectField(activityClass, "nothing")); },
         "NoSuchFieldException"},
        {"Java exception",
         [&] {
             // The flag is on only around this call, because the loop below makes a normal Vibrate
             // call right after it.
             setPluginFlag("failVibrate", true);
             const bool ok = real.callMethod(instance, "Vibrate", 1, 1);
             setPluginFlag("failVibrate", false);
             return ok;
         },
         "IllegalStateException: Vibrate refused"},
        {"field holding null",
         [&] {
             callStatic(kActivityPath, "stop");
             const bool ok =
                 bool(real.getStaticObjectField(activityClass, ef::android::kCurrentActivityField));
             // The activity is put back at once, so later cases find the field filled again.
             callStatic(kActivityPath, "start");
             return ok;
         },
         "holds null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that exactly one warning can be expected from this failure
        // alone.
        log.clear();
        EXPECT_FALSE(c.call());
        EXPECT_EQ(log.count(c.warning), 1);
        // JNI allows very few calls while a Java exception is pending, so the bridge has to clear
        // it before returning.
        EXPECT_FALSE(env()->ExceptionCheck());
        // Throws away what the failing call may have written, so the next comparison sees only
        // Vibrate(5,6).
        pluginJournal();
        EXPECT_TRUE(real.callMethod(instance, "Vibrate", 5, 6));  // nothing left pending
        EXPECT_EQ(pluginJournal(), "Vibrate(5,6)");
    }
}

// The order is part of the expectation: class, instance, activity, context, then the vibration.
// Tests below use entry 0 as the plugin class lookup, so it must stay first.
const Journal kFirstVibrationLight = {"findClass corvane.vibrator.morvel.vibrator.CorvaneVibrator",
                                      "static getInstance",
                                      "findClass net.edgefall.player.EdgefallActivity",
                                      "field currentActivity",
                                      "call SetContext",
                                      "call Vibrate 30 160"};

TEST_F(AndroidVibrationPluginOnJvm, FirstVibrationLooksEverythingUpLaterOnesOnlyVibrate) {
    haptics().vibrator = std::make_unique<IAndroidVibrator>();
    haptics().Vibrate(UIFeedbackType::ImpactLight);
    EXPECT_EQ(tracing.journal, kFirstVibrationLight);
    EXPECT_EQ(pluginJournal(), "getInstance;SetContext(current activity);Vibrate(30,160)");
    EXPECT_EQ(log.count("Plugin class created"), 1);

    tracing.journal.clear();
    log.clear();
    haptics().Vibrate(UIFeedbackType::ImpactLight);
    haptics().Vibrate(UIFeedbackType::Success);
    haptics().Vibrate(UIFeedbackType::ImpactHeavy);
    // Three requests leave only two calls, neither with a lookup before it. One of the last two
    // feedback types therefore passes no vibration on.
    EXPECT_EQ(tracing.journal, (Journal{"call Vibrate 30 160", "call Vibrate 50 255"}));
    EXPECT_EQ(pluginJournal(), "Vibrate(30,160);Vibrate(50,255)");
    EXPECT_EQ(log.count("Plugin class created"), 0);
}

TEST_F(AndroidVibrationPluginOnJvm, AFailingCallKeepsTheHandlesAndALaterRequestRetriesOnlyWhatIsMissing) {
    struct Case {
        const char* name;
        std::function<void(bool failing)> fault;  // switches the fault on (true) or off (false)
        std::string firstJava;                    // what Java saw on the first request
        std::string secondJava;                   // and on the second, with the fault gone
    };
    const Case cases[] = {
        {"plugin class missing",
         [&](bool on) {
             // This fault sits in the tracing bridge, so Java sees nothing on the first request
             // and its journal stays empty.
             tracing.missing = on ? std::set<std::string>{kFirstVibrationLight[0]} : std::set<std::string>{};
         },
         "", "getInstance;SetContext(current activity);Vibrate(30,160)"},
        {"getInstance throws", [](bool on) { setPluginFlag("failGetInstance", on); }, "getInstance",
         "getInstance;SetContext(current activity);Vibrate(30,160)"},
        {"no current activity", [](bool on) { callStatic(kActivityPath, on ? "stop" : "start"); },
         "getInstance", "SetContext(current activity);Vibrate(30,160)"},
        {"SetContext throws, and is not called again", [](bool on) { setPluginFlag("failSetContext", on); },
         "getInstance;SetContext(current activity)", "Vibrate(30,160)"},
        {"Vibrate throws", [](bool on) { setPluginFlag("failVibrate", on); },
         "getInstance;SetContext(current activity);Vibrate(30,160)", "Vibrate(30,160)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The handles outlive a request by design, so each case drops them to begin with a first
        // vibration.
        AndroidVibrationPlugin::ResetForTests();
        callStatic(kPluginPath, "reset");
        log.clear();
        c.fault(true);
        AndroidVibrationPlugin::Vibrate(30, 160);
        EXPECT_EQ(pluginJournal(), c.firstJava);
        // Notes which handles survived the fault before the second request can fill them. If
        // getInstance throws, the class is kept but the object is empty; without an activity, both
        // are kept.
        const bool hadClass = bool(AndroidVibrationPlugin::_pluginClass);
        const bool hadObject = bool(AndroidVibrationPlugin::_pluginObject);

        c.fault(false);
        // Emptied so that the search below covers the second request alone.
        tracing.journal.clear();
        AndroidVibrationPlugin::Vibrate(30, 160);
        EXPECT_EQ(pluginJournal(), c.secondJava);
        // Handles found on the first request were kept, not looked up again.
        const auto asked = [&](const std::string& step) {
            return std::find(tracing.journal.begin(), tracing.journal.end(), step) != tracing.journal.end();
        };
        // A lookup is repeated exactly when its handle was missing: with the class kept and the
        // object empty, only getInstance is asked again.
        EXPECT_EQ(asked(kFirstVibrationLight[0]), !hadClass);
        EXPECT_EQ(asked("static getInstance"), !hadObject);
        // The log was cleared before the first request, so this covers both: the class is reported
        // as created once, whichever request found it.
        EXPECT_EQ(log.count("Plugin class created"), 1);
    }
}

}  // namespace
