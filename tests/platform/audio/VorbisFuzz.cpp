// libFuzzer target: any bytes as an Ogg Vorbis clip, as they are and with the checksum of every whole page
// made right (so that mutations get past the container's checksums to the headers and the audio). A
// refusal is one printable line; what decodes is a clip whose samples fill whole frames, exactly as many
// as its last page gives; and the header read agrees: it refuses the container and the headers exactly as
// the decoding does, and gives the format and length of what decodes, without samples.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/audio/VorbisReader.h"
#include "tests/platform/audio/OggPageEdit.h"
#include "tests/support/FailureText.h"

namespace {

void check(std::string_view bytes) {
    const ef::Result<ef::AudioClip> whole = ef::decodeVorbis(bytes);
    const ef::Result<ef::AudioClip> header = ef::decodeVorbisHeader(bytes);
    if (!whole) {
        if (!eftest::isOnePrintableLine(whole.error().line())) std::abort();
        if (!header && header.error().line() != whole.error().line()) std::abort();
        return;
    }
    const ef::AudioClip& clip = whole.value();
    if (clip.channels != 1 && clip.channels != 2) std::abort();
    if (clip.samples.size() != clip.framesInFile * static_cast<std::size_t>(clip.channels)) std::abort();
    if (!header || header.value().hasSamples()) std::abort();
    const ef::AudioClip& format = header.value();
    if (format.sampleRate != clip.sampleRate || format.channels != clip.channels ||
        format.framesInFile != clip.framesInFile)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check(bytes);
    check(eftest::withChecksumsRedone(std::string(bytes)));
    return 0;
}
