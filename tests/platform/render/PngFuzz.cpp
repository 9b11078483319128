// libFuzzer target: any bytes as a texture file. The structure check must refuse them in one printable
// line (a chunk type of control characters included) or pass them with a picture of at least one pixel
// each way, and a file that passes stays passing with its last byte cut off.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/render/PngStructure.h"
#include "tests/support/FailureText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const unsigned char> bytes(data, size);
    const ef::Result<ef::PngHeader> header = ef::checkPngStructure(bytes);
    if (!header) {
        if (!eftest::isOnePrintableLine(header.error().line())) std::abort();
        return 0;
    }
    if (header.value().width <= 0 || header.value().height <= 0) std::abort();
    // The last bytes are IEND's CRC: a file cut short there is damaged.
    if (ef::checkPngStructure(bytes.first(size - 1))) std::abort();
    return 0;
}
