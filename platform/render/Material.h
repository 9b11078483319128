#pragma once
// A material: the shader a renderer draws with and the values handed to it. Materials are shared through
// std::shared_ptr: every renderer made from one template points at the same material until one of them
// asks for its own copy (Renderer::material()).
//
// Named properties are kept per kind; a name may exist in several kinds independently. The texture name
// "_MainTex" is the main texture itself.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace ef {

class Material {
public:
    // The texture property name that reads and writes the main texture.
    static constexpr std::string_view kMainTextureName = "_MainTex";

    Material() = default;
    explicit Material(std::string shader) : shader(std::move(shader)) {}

    std::string name;                 // for messages and the renderer's cache
    std::string shader = "standard";  // name of the shader program the backend draws with
    Vec4 colour{1.0f};                // main tint, components 0..1
    std::shared_ptr<Texture> mainTexture;
    Vec2 mainTextureOffset{0.0f};  // added to texture coordinates, texture units
    Vec2 mainTextureScale{1.0f};   // multiplies texture coordinates
    // Drawn from both sides. Otherwise the faces turned away from the eye are not drawn at all, which
    // closed meshes (every built-in shape) never show; an open or inside-out mesh needs both sides.
    bool twoSided = false;

    // Missing names read as 0 / null / empty.
    void setFloat(std::string_view property, float value);
    float getFloat(std::string_view property) const;
    bool hasFloat(std::string_view property) const;

    void setInt(std::string_view property, int value);
    int getInt(std::string_view property) const;
    bool hasInt(std::string_view property) const;

    void setTexture(std::string_view property, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> getTexture(std::string_view property) const;
    bool hasTexture(std::string_view property) const;

    void setFloatArray(std::string_view property, std::vector<float> values);
    const std::vector<float>& getFloatArray(std::string_view property) const;
    bool hasFloatArray(std::string_view property) const;

    void setVectorArray(std::string_view property, std::vector<Vec4> values);
    const std::vector<Vec4>& getVectorArray(std::string_view property) const;
    bool hasVectorArray(std::string_view property) const;

    // Every property of a kind, by name (for the backend's uniforms and for tests).
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, int, std::less<>>& ints() const { return ints_; }
    const std::map<std::string, std::shared_ptr<Texture>, std::less<>>& textures() const { return textures_; }
    const std::map<std::string, std::vector<float>, std::less<>>& floatArrays() const { return floatArrays_; }
    const std::map<std::string, std::vector<Vec4>, std::less<>>& vectorArrays() const {
        return vectorArrays_;
    }

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;  // never holds "_MainTex"
    std::map<std::string, std::vector<float>, std::less<>> floatArrays_;
    std::map<std::string, std::vector<Vec4>, std::less<>> vectorArrays_;
};

}  // namespace ef
