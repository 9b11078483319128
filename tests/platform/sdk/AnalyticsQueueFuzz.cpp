// libFuzzer target: any bytes as the analytics queue file. Opening must keep the events it can read and
// skip the rest, never crash, hang or leak; an event appended then must be there, after every event read,
// when the file is opened again, and the file must then read without a damaged line.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/sdk/AnalyticsQueue.h"
#include "platform/store/DurableWriter.h"
#include "tests/support/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const eftest::FuzzFolder folder;
    static const bool quiet = (ef::log::setEchoToStderr(false), true);
    (void)quiet;
    folder.empty();
    const auto file =
        folder.write("queue.jsonl", std::string_view(reinterpret_cast<const char*>(data), size));
    ef::World world;
    ef::DurableWriter& writer = world.module<ef::DurableWriter>();
    std::vector<ef::AnalyticsEvent> expected;
    {
        ef::AnalyticsQueue queue(writer);
        if (!queue.open(file)) std::abort();
        expected = queue.events();
        if (expected.size() != queue.size()) std::abort();  // every line kept is an event
        const ef::AnalyticsEvent probe{"fuzz_probe", {{"n", 1}, {"text", std::string("probe")}}};
        queue.append(probe);
        expected.push_back(probe);
    }
    writer.finish();
    if (!writer.takeReport(file).failures.empty()) std::abort();
    ef::LogCapture log;
    ef::AnalyticsQueue reopened(writer);
    if (!reopened.open(file)) std::abort();
    if (reopened.events() != expected) std::abort();
    if (!log.entries().empty()) std::abort();  // a clean file
    return 0;
}
