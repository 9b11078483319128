// libFuzzer target: any bytes as a clip file. Decoding must refuse them in one printable line or give a
// clip whose samples fill whole frames, and what it gives must encode and decode again to the same clip.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/audio/WavCodec.h"
#include "tests/support/FailureText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ef::Result<ef::AudioClip> clip = ef::decodeWav(bytes);
    if (!clip) {
        if (!eftest::isOnePrintableLine(clip.error().line())) std::abort();
        return 0;
    }
    const ef::AudioClip& read = clip.value();
    if (read.channels != 1 && read.channels != 2) std::abort();
    if (read.samples.size() % static_cast<std::size_t>(read.channels) != 0) std::abort();
    if (read.frameCount() != read.framesInFile) std::abort();
    const ef::Result<ef::AudioClip> again = ef::decodeWav(ef::encodeWav(read));
    if (!again || again.value().samples != read.samples || again.value().sampleRate != read.sampleRate ||
        again.value().channels != read.channels)
        std::abort();
    return 0;
}
