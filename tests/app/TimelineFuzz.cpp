// libFuzzer target: any bytes as an input timeline file. Loading must refuse it with one line or read
// it, never crash, hang or leak; every frame read lasts a finite time within a second, and what was read
// saves and reads back bit for bit.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/InputTimeline.h"
#include "platform/core/BitCast.h"
#include "tests/support/FuzzFolder.h"

namespace {

// Compares bit patterns because == would call a NaN different from itself and -0.0 the same as
// 0.0; here a NaN matches its own pattern and the two zeros differ.
bool sameBits(float a, float b) {
    return ef::bitCast<std::uint32_t>(a) == ef::bitCast<std::uint32_t>(b);
}
bool sameBits(ef::Vec2 a, ef::Vec2 b) {
    return sameBits(a.x, b.x) && sameBits(a.y, b.y);
}

// Compares the input members whatever the entry's kind, so values stored in an entry that is not a
// frame must survive saving as well.
bool sameEntry(const edgefall::TimelineEntry& a, const edgefall::TimelineEntry& b) {
    return a.kind == b.kind && a.localTime == b.localTime && sameBits(a.frameSeconds, b.frameSeconds) &&
           sameBits(a.input.pointerPosition, b.input.pointerPosition) &&
           a.input.pointerHeld == b.input.pointerHeld && sameBits(a.input.screenSize, b.input.screenSize) &&
           sameBits(a.input.moveAxes, b.input.moveAxes) && a.input.buttons == b.input.buttons &&
           a.input.pointerWentDown == b.input.pointerWentDown &&
           a.input.pointerWentUp == b.input.pointerWentUp && a.input.tapped == b.input.tapped;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built on the first call and kept for later ones in the same process, so each input goes
    // through the same two file names.
    static const eftest::FuzzFolder folder;
    const auto file =
        folder.write("fuzz.timeline", std::string_view(reinterpret_cast<const char*>(data), size));
    const ef::Result<edgefall::InputTimeline> load = edgefall::loadInputTimeline(file.string());
    if (!load) {
        if (load.error().line().find('\n') != std::string::npos) std::abort();  // one line, always
        // A refusal passes, and returning 0 still lets libFuzzer keep the input in its corpus.
        return 0;
    }
    const edgefall::InputTimeline& timeline = load.value();
    for (const edgefall::TimelineEntry& e : timeline.entries) {
        // Written as a negated range so that a NaN, which fails both comparisons, aborts too; 0
        // aborts and exactly 1 passes.
        if (e.kind == edgefall::TimelineEntry::Kind::Frame &&
            !(e.frameSeconds > 0.0f && e.frameSeconds <= 1.0f))
            std::abort();
    }
    const auto copy = folder.path() / "saved.timeline";
    if (!timeline.save(copy.string())) std::abort();
    const ef::Result<edgefall::InputTimeline> again = edgefall::loadInputTimeline(copy.string());
    // Whatever loaded once must be accepted again after saving, so a refusal here counts as a
    // failure.
    if (!again) std::abort();
    const edgefall::InputTimeline& back = again.value();
    // The entry counts must match before the loop below, which indexes both lists by the size of
    // one.
    if (back.scene != timeline.scene || back.startLocalTime != timeline.startLocalTime ||
        back.initialStore != timeline.initialStore || back.initialSettings != timeline.initialSettings ||
        back.entries.size() != timeline.entries.size())
        std::abort();
    for (std::size_t i = 0; i < back.entries.size(); ++i) {
        if (!sameEntry(back.entries[i], timeline.entries[i])) std::abort();
    }
    return 0;
}
