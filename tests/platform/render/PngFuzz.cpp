// libFuzzer target: any bytes as a texture file. The structure check must refuse them in one printable
// line (a chunk type of control characters included) or pass them with a picture of at least one pixel
// each way; and a file that passes fails with any byte of its header chunk changed (bytes after IEND are
// left alone: readers ignore them).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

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
    // IHDR comes first (bytes 8 to 32: length, type, 13 bytes of data, CRC); its CRC covers type and data.
    constexpr std::size_t kHeaderFirst = 12, kHeaderLast = 28;
    for (std::size_t at = kHeaderFirst; at <= kHeaderLast; ++at) {
        std::vector<unsigned char> changed(data, data + size);
        changed[at] ^= 0x01;
        if (ef::checkPngStructure(changed)) std::abort();
    }
    return 0;
}
