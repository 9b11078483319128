/*
 * Holds RGBA8 images whose file decoding is put off until the pixels are needed. loadPng() keeps
 * only the size and the path; the first call of either pixels() runs decodePending(), which fills
 * the buffer or falls back to white. pixel() and setPixel() go through those accessors, so they
 * trigger decoding too. `pendingFile_` marks the work still to do, and `revision_` counts requests
 * for writable pixels.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <utility>

#include <stb_image.h>

#include "platform/core/Log.h"
#include "platform/render/PngStructure.h"

namespace ef {

namespace {

// The size of the PNG file at `path`, with its bytes in `bytes`, once its structure is checked; or the
// error, naming the file.
Result<PngHeader> readCheckedPng(const std::string& path, std::vector<unsigned char>& bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return Error{path, "", "cannot open the texture file"};
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (bytes.empty()) return Error{path, "", "the texture file is empty"};
    Result<PngHeader> header = checkPngStructure(bytes);
    if (!header) return Error{path, "", header.error().message};
    return header;
}

// Clamps first, so out-of-range components saturate instead of wrapping; 0.5 gives 127.5, which
// rounds to 128.
std::uint8_t toByte(float component) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// A negative size counts as 0, which leaves the texture empty. Filling goes through setPixel(), so
// a new 2 × 2 texture already stands at revision 4.
Texture::Texture(int width, int height, Vec4 fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) setPixel(x, y, fill);
    }
}

std::shared_ptr<Texture> Texture::renderTarget(int width, int height, std::string name) {
    auto texture = std::make_shared<Texture>();
    texture->width_ = std::max(width, 1);
    texture->height_ = std::max(height, 1);
    texture->name_ = std::move(name);
    texture->renderTarget_ = true;
    return texture;
}

Result<std::shared_ptr<Texture>> Texture::loadPng(const std::string& path) {
    std::vector<unsigned char> bytes;
    // The bytes read here serve the check alone and are dropped on return; decodePending() reads
    // the file again.
    const Result<PngHeader> header = readCheckedPng(path, bytes);
    if (!header) return header.error();
    auto texture = std::make_shared<Texture>();
    texture->width_ = header.value().width;
    texture->height_ = header.value().height;
    texture->name_ = path;
    texture->pendingFile_ = path;
    return texture;
}

// Decodes the file the texture was loaded from; one that no longer reads as it did gives white pixels.
void Texture::decodePending() const {
    // Clearing the path before decoding means one attempt only: after a failure the white pixels
    // stay, and the error is not logged on every access.
    const std::string path = std::exchange(pendingFile_, {});
    const std::size_t size = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u;
    std::vector<unsigned char> bytes;
    const Result<PngHeader> header = readCheckedPng(path, bytes);
    std::string error = header ? std::string() : header.error().line();
    // The size was handed out at load and fixes how many bytes are copied below, so a file whose
    // dimensions have changed since is refused.
    if (header && (header.value().width != width_ || header.value().height != height_))
        error = Error{path, "",
                      "now " + std::to_string(header.value().width) + "x" +
                          std::to_string(header.value().height) + " pixels, was " + std::to_string(width_) +
                          "x" + std::to_string(height_) + " when loaded"}
                    .line();
    if (error.empty()) {
        int width = 0, height = 0, channels = 0;
        // The final 4 makes the decoder deliver four channels whatever the file holds, which
        // matches `size`.
        unsigned char* decoded = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                                       &height, &channels, 4);
        if (decoded) {
            pixels_.assign(decoded, decoded + size);
            stbi_image_free(decoded);
            return;
        }
        error = Error{path, "", std::string("broken PNG data (") + stbi_failure_reason() + ")"}.line();
    }
    log::error(error + "; the texture is drawn white");
    // Every byte at 255 gives opaque white at the size already reported.
    pixels_.assign(size, 255);
}

const std::vector<std::uint8_t>& Texture::pixels() const {
    if (!pendingFile_.empty()) decodePending();
    return pixels_;
}

std::vector<std::uint8_t>& Texture::pixels() {
    if (!pendingFile_.empty()) decodePending();
    // Counted per request, before any write and even if none follows. Writes made later through a
    // kept reference are not counted, so ask again for each round of changes.
    ++revision_;
    return pixels_;
}

std::shared_ptr<Texture> Texture::solid(int width, int height, Vec4 colour) {
    return std::make_shared<Texture>(width, height, colour);
}

std::size_t Texture::offsetOf(int x, int y) const {
    // The check vanishes in builds with NDEBUG, so callers must keep to the range themselves. In a
    // texture 4 wide, pixel (1, 2) starts at byte (2 × 4 + 1) × 4 = 36.
    assert(x >= 0 && y >= 0 && x < width_ && y < height_ && "pixel outside the texture");
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) *
           4u;
}

Vec4 Texture::pixel(int x, int y) const {
    const std::size_t o = offsetOf(x, y);
    // This method is const, so it gets the read-only overload and leaves the revision alone.
    const std::vector<std::uint8_t>& rgba = pixels();
    return Vec4(rgba[o], rgba[o + 1], rgba[o + 2], rgba[o + 3]) / 255.0f;
}

void Texture::setPixel(int x, int y, Vec4 colour) {
    const std::size_t o = offsetOf(x, y);
    // The writable overload decodes a pending file first, so the new pixel lands in the loaded
    // image, and it raises the revision once per call.
    std::vector<std::uint8_t>& rgba = pixels();
    rgba[o] = toByte(colour.x);
    rgba[o + 1] = toByte(colour.y);
    rgba[o + 2] = toByte(colour.z);
    rgba[o + 3] = toByte(colour.w);
}

}  // namespace ef
