#pragma once
// A Java bridge with no Java behind it, for tests: every call succeeds with a fresh handle (unless told to
// fail) and is written to a journal.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/android/JavaBridge.h"

class RecordingJavaBridge final : public ef::JavaBridge {
public:
    RecordingJavaBridge() { ef::JavaBridge::install(this); }
    ~RecordingJavaBridge() override { ef::JavaBridge::install(nullptr); }
    RecordingJavaBridge(const RecordingJavaBridge&) = delete;
    RecordingJavaBridge& operator=(const RecordingJavaBridge&) = delete;

    ef::JavaClass findClass(std::string_view name) override {
        return {handleFor("findClass " + std::string(name))};
    }
    ef::JavaObject callStaticObjectMethod(ef::JavaClass, std::string_view method) override {
        return {handleFor("static " + std::string(method))};
    }
    bool callMethod(ef::JavaObject, std::string_view method, ef::JavaObject) override {
        return handleFor("call " + std::string(method)) != nullptr;
    }
    bool callMethod(ef::JavaObject, std::string_view method, std::int32_t a, std::int32_t b) override {
        return handleFor("call " + std::string(method) + " " + std::to_string(a) + " " + std::to_string(b)) !=
               nullptr;
    }
    ef::JavaObject getStaticObjectField(ef::JavaClass, std::string_view field) override {
        return {handleFor("field " + std::string(field))};
    }

    std::vector<std::string> journal;
    // Journal entries that fail (return an empty result) while listed.
    std::set<std::string> failing;

private:
    void* handleFor(const std::string& entry) {
        journal.push_back(entry);
        if (failing.contains(entry)) return nullptr;
        return &handles_[next_++ % kHandles];
    }
    static constexpr int kHandles = 64;
    char handles_[kHandles] = {};
    int next_ = 0;
};
