#pragma once
// A sprite: a rectangle of pixels of a texture, drawn by interface images.

#include <memory>
#include <string>

#include "platform/render/Rect.h"
#include "platform/render/Texture.h"

namespace ef {

class Sprite {
public:
    Sprite() = default;
    // The part `pixelRect` of `texture` (pixels, origin at the texture's top-left, y down).
    Sprite(std::shared_ptr<Texture> texture, Rect pixelRect, std::string name = {})
        : texture_(std::move(texture)), rect_(pixelRect), name_(std::move(name)) {}
    // A sprite covering the whole texture.
    static std::shared_ptr<Sprite> whole(std::shared_ptr<Texture> texture, std::string name = {});

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // Pixels of the texture that the sprite shows.
    const Rect& rect() const { return rect_; }
    // The same rectangle in texture coordinates 0..1 (origin top-left); empty without a texture.
    Rect uvRect() const;
    const std::string& name() const { return name_; }

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    std::string name_;
};

inline std::shared_ptr<Sprite> Sprite::whole(std::shared_ptr<Texture> texture, std::string name) {
    const Rect r{0.0f, 0.0f, texture ? static_cast<float>(texture->width()) : 0.0f,
                 texture ? static_cast<float>(texture->height()) : 0.0f};
    return std::make_shared<Sprite>(std::move(texture), r, std::move(name));
}

inline Rect Sprite::uvRect() const {
    if (!texture_ || texture_->empty()) return {};
    const float w = static_cast<float>(texture_->width());
    const float h = static_cast<float>(texture_->height());
    return Rect{rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace ef
