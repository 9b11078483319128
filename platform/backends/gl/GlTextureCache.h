#pragma once
// GPU copies of textures, keyed by the texture and re-uploaded when its size or revision changes. A white
// texture stands in for a missing one. A render target gets a GPU texture of its size with a framebuffer
// (and depth buffer) that cameras draw into; its contents live on the GPU only.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/backends/gl/GlApi.h"

namespace ef {

class Texture;

class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // The GL texture of `texture` (white when null or empty), repeating, linearly filtered, mip-mapped
    // unless it is a render target.
    GLuint get(const std::shared_ptr<Texture>& texture, std::uint64_t frame);
    // The framebuffer that draws into the render target `target` (made on first use).
    GLuint framebuffer(const std::shared_ptr<Texture>& target, std::uint64_t frame);
    // Frees textures whose owner is gone or that were not used in the last `frames` frames.
    void evictUnused(std::uint64_t frame, std::uint64_t frames);

private:
    struct Entry {
        std::weak_ptr<Texture> owner;  // tells a freed texture from a new one at the same address
        GLuint id = 0;
        int width = 0;
        int height = 0;
        std::uint64_t revision = 0;  // the texture's revision when uploaded
        std::uint64_t lastUsedFrame = 0;
        GLuint framebuffer = 0;  // render targets only
        GLuint depth = 0;
    };
    GLuint white();
    Entry& renderTargetEntry(const std::shared_ptr<Texture>& target, std::uint64_t frame);
    static void release(Entry& entry);

    std::unordered_map<const Texture*, Entry> entries_;
    GLuint white_ = 0;
};

}  // namespace ef
