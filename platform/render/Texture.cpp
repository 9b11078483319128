#include "platform/render/Texture.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <fstream>

#include <stb_image.h>

namespace ef {

namespace {

std::uint8_t toByte(float component) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Texture::Texture(int width, int height, Vec4 fill) : width_(std::max(width, 0)), height_(std::max(height, 0)) {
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

TextureLoadResult Texture::loadPng(const std::string& path) {
    TextureLoadResult result;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        result.error = path + ": cannot open the texture file";
        return result;
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        result.error = path + ": the texture file is empty";
        return result;
    }
    const bool isPng = bytes.size() >= 8 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G';
    if (!isPng) {
        result.error = path + ": not a PNG file (no PNG signature at byte 0)";
        return result;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* decoded =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!decoded) {
        result.error = path + ": broken PNG data (" + stbi_failure_reason() + ")";
        return result;
    }
    auto texture = std::make_shared<Texture>();
    texture->width_ = width;
    texture->height_ = height;
    texture->pixels_.assign(decoded, decoded + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    texture->name_ = path;
    stbi_image_free(decoded);
    result.texture = std::move(texture);
    return result;
}

std::shared_ptr<Texture> Texture::solid(int width, int height, Vec4 colour) {
    return std::make_shared<Texture>(width, height, colour);
}

std::size_t Texture::offsetOf(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < width_ && y < height_ && "pixel outside the texture");
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4u;
}

Vec4 Texture::pixel(int x, int y) const {
    const std::size_t o = offsetOf(x, y);
    return Vec4(pixels_[o], pixels_[o + 1], pixels_[o + 2], pixels_[o + 3]) / 255.0f;
}

void Texture::setPixel(int x, int y, Vec4 colour) {
    const std::size_t o = offsetOf(x, y);
    pixels_[o] = toByte(colour.x);
    pixels_[o + 1] = toByte(colour.y);
    pixels_[o + 2] = toByte(colour.z);
    pixels_[o + 3] = toByte(colour.w);
}

}  // namespace ef
