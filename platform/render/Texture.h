#pragma once
// A texture: an image of RGBA8 pixels, rows from the top down. Loaded from a PNG file or generated in code.
// Textures are shared by materials, sprites and draw lists through std::shared_ptr.
//
// A texture loaded from a file is checked whole at load (so a broken file is refused there) but decoded
// only when its pixels are first asked for: a run that never draws never holds them. Should the file no
// longer decode then, the error is logged and the texture is white.
//
// A render target is a texture that a camera draws into (Camera::targetTexture): it has a size but no
// pixels here, since they are drawn and kept by the backend; it is shown like any other texture, rows
// from the top down.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Result.h"

namespace ef {

class Texture {
public:
    Texture() = default;
    // A texture of `width` × `height` pixels, all of `fill` (components 0..1).
    Texture(int width, int height, Vec4 fill = Vec4(1.0f));

    // Reads a PNG file's size and checks its structure; its pixels are decoded into RGBA8 on first use
    // (grey, grey-alpha and RGB files are expanded). A file that cannot be used gives an error naming it.
    static Result<std::shared_ptr<Texture>> loadPng(const std::string& path);
    // A solid texture of one colour (components 0..1).
    static std::shared_ptr<Texture> solid(int width, int height, Vec4 colour);
    // A render target of `width` × `height` pixels (at least 1 each way).
    static std::shared_ptr<Texture> renderTarget(int width, int height, std::string name);
    // Whether cameras draw into it (its pixels() are then empty).
    bool isRenderTarget() const { return renderTarget_; }

    int width() const { return width_; }
    int height() const { return height_; }
    // width / height; 0 for an empty texture.
    float aspect() const {
        return height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 0.0f;
    }
    bool empty() const { return width_ <= 0 || height_ <= 0; }

    // 4 bytes per pixel (r, g, b, a), row-major from the top row. Asking for them writable counts as a
    // change (see revision()).
    const std::vector<std::uint8_t>& pixels() const;
    std::vector<std::uint8_t>& pixels();
    // Whether the pixels are in memory (false for a loaded texture not yet used).
    bool decoded() const { return pendingFile_.empty(); }
    // Grows whenever the pixels may have changed (setPixel, writable pixels()): copies made of them, such
    // as the GPU's, are current while it stays the same.
    std::uint64_t revision() const { return revision_; }
    // The pixel at column x, row y (row 0 at the top) as 0..1 components. Asserts on a point outside.
    Vec4 pixel(int x, int y) const;
    void setPixel(int x, int y, Vec4 colour);

    // The file it came from, or a name given in code; for messages.
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

private:
    std::size_t offsetOf(int x, int y) const;
    void decodePending() const;

    int width_ = 0;
    int height_ = 0;
    mutable std::vector<std::uint8_t> pixels_;
    mutable std::string pendingFile_;  // the PNG file still to decode, empty once the pixels are here
    std::uint64_t revision_ = 0;
    std::string name_;
    bool renderTarget_ = false;
};

}  // namespace ef
