#pragma once
// An analytics SDK for tests: keeps each event and each flush, in the order they came, and installs itself
// as the shared instance while it lives.

#include <string>
#include <vector>

#include "platform/sdk/AnalyticsSdk.h"

class RecordingAnalytics final : public ef::AnalyticsSdk {
public:
    RecordingAnalytics() { ef::AnalyticsSdk::install(this); }
    ~RecordingAnalytics() override { ef::AnalyticsSdk::install(nullptr); }
    RecordingAnalytics(const RecordingAnalytics&) = delete;
    RecordingAnalytics& operator=(const RecordingAnalytics&) = delete;

    void logEvent(std::string_view name, ef::AnalyticsParameters parameters) override {
        events.push_back({std::string(name), std::move(parameters)});
        journal.push_back("event " + std::string(name));
    }
    void flush() override { journal.emplace_back("flush"); }

    std::vector<ef::AnalyticsEvent> events;
    std::vector<std::string> journal;  // "event NAME" and "flush", in order
};
