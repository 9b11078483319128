#pragma once
// An analytics SDK for tests: keeps each event and each flush, in the order they came, and installs itself
// as its world's analytics SDK while it lives (declare it after the world).

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/OutsideSdks.h"

class RecordingAnalytics final : public ef::AnalyticsSdk {
public:
    explicit RecordingAnalytics(ef::World& world) : sdks_(ef::OutsideSdks::of(world)) { sdks_.install(this); }
    ~RecordingAnalytics() override { sdks_.install(static_cast<ef::AnalyticsSdk*>(nullptr)); }
    RecordingAnalytics(const RecordingAnalytics&) = delete;
    RecordingAnalytics& operator=(const RecordingAnalytics&) = delete;

    void logEvent(std::string_view name, ef::AnalyticsParameters parameters) override {
        events.push_back({std::string(name), std::move(parameters)});
        journal.push_back("event " + std::string(name));
    }
    void flush() override { journal.emplace_back("flush"); }

    std::vector<ef::AnalyticsEvent> events;
    std::vector<std::string> journal;  // "event NAME" and "flush", in order

private:
    ef::OutsideSdks& sdks_;
};
