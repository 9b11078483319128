/*
 * Keeps one entry per texture address and hands out GL names from it, rebuilding the entry when
 * its owner, size or (for ordinary textures) revision no longer matches. Ordinary textures are
 * uploaded from their pixels; render targets get empty storage, and a framebuffer only once one is
 * asked for. Each lookup stamps the entry with the frame, which eviction later compares. All
 * calls, the destructor included, need the GL context current.
 */
#include "platform/backends/gl/GlTextureCache.h"

#include "platform/render/Texture.h"

namespace ef {

namespace {

// Mip levels keep tiled floors from shimmering into noise in the distance; the nearest level, filtered,
// costs the software renderer half of what blending two levels does. A render target has none: what a
// camera draws into it each frame goes to its first level only.
GLuint makeTexture(int width, int height, const std::uint8_t* pixels, bool mipmapped) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
    // GL's default minifying filter reads mip levels, and a texture without them would count as
    // incomplete, so a render target needs plain GL_LINEAR.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return id;
}

}  // namespace

GlTextureCache::~GlTextureCache() {
    for (auto& [texture, entry] : entries_) release(entry);
    if (white_) glDeleteTextures(1, &white_);
}

void GlTextureCache::release(Entry& entry) {
    if (entry.framebuffer) glDeleteFramebuffers(1, &entry.framebuffer);
    if (entry.depth) glDeleteRenderbuffers(1, &entry.depth);
    if (entry.id) glDeleteTextures(1, &entry.id);
    // Zeroed names let the entry be released again harmlessly and make framebuffer() build a new
    // one after a resize.
    entry.framebuffer = entry.depth = entry.id = 0;
}

GlTextureCache::Entry& GlTextureCache::renderTargetEntry(const std::shared_ptr<Texture>& target,
                                                         std::uint64_t frame) {
    Entry& entry = entries_[target.get()];
    // A new entry has an empty owner, so it fails the first test and is built here. The target
    // must not be null.
    if (entry.owner.lock() != target || entry.width != target->width() || entry.height != target->height()) {
        release(entry);
        entry.id = makeTexture(target->width(), target->height(), nullptr, false);
        // makeTexture leaves its texture bound, so these calls replace the repeat wrapping it has
        // just set.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        entry.owner = target;
        entry.width = target->width();
        entry.height = target->height();
    }
    entry.lastUsedFrame = frame;
    return entry;
}

GLuint GlTextureCache::framebuffer(const std::shared_ptr<Texture>& target, std::uint64_t frame) {
    Entry& entry = renderTargetEntry(target, frame);
    // The new framebuffer is left bound, but a later call that finds it ready binds nothing, so
    // callers must bind the returned name themselves.
    if (!entry.framebuffer) {
        glGenRenderbuffers(1, &entry.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, entry.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, entry.width, entry.height);
        glGenFramebuffers(1, &entry.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, entry.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, entry.id, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, entry.depth);
    }
    return entry.framebuffer;
}

GLuint GlTextureCache::white() {
    if (!white_) {
        const std::uint8_t pixel[4] = {255, 255, 255, 255};
        white_ = makeTexture(1, 1, pixel, true);
    }
    return white_;
}

GLuint GlTextureCache::get(const std::shared_ptr<Texture>& texture, std::uint64_t frame) {
    if (!texture || texture->empty()) return white();
    if (texture->isRenderTarget()) return renderTargetEntry(texture, frame).id;
    Entry& entry = entries_[texture.get()];
    const bool reused = entry.owner.lock() != texture;
    // A new entry also counts as reused, because its empty owner differs from the texture.
    if (reused || entry.width != texture->width() || entry.height != texture->height() ||
        entry.revision != texture->revision()) {
        release(entry);
        const Texture& source = *texture;  // read-only: reading the pixels is not a change
        entry.id = makeTexture(source.width(), source.height(), source.pixels().data(), true);
        entry.owner = texture;
        entry.width = texture->width();
        entry.height = texture->height();
        entry.revision = texture->revision();
    }
    entry.lastUsedFrame = frame;
    return entry.id;
}

void GlTextureCache::evictUnused(std::uint64_t frame, std::uint64_t frames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A dead owner frees the entry whatever its age. The subtraction is unsigned, so frame
        // must not be lower than a recorded one. With frames at 60, an entry last used in frame
        // 100 goes from frame 161, and a render target's picture goes with it.
        if (it->second.owner.expired() || frame - it->second.lastUsedFrame > frames) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace ef
