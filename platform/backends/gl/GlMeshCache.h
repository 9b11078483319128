#pragma once
// GPU copies of meshes: one vertex array per mesh, re-uploaded when the mesh's version changes and
// dropped when no frame has drawn it for a while.
//
// A mesh of flat faces that each look straight up or down or straight sideways (a box: every floor
// slab) is uploaded with its up- and down-facing triangles first, so that a world-tiled surface can draw
// its tops and its sides with a program each rather than one that samples both textures everywhere.

#include <cstdint>
#include <unordered_map>

#include "platform/backends/gl/GlApi.h"

namespace ef {

class Mesh;

// Floats per vertex in every vertex buffer we draw: position 3, normal 3, uv 2, colour 4.
inline constexpr int kFloatsPerVertex = 12;

// Points attribute slots 0 position, 1 normal, 2 uv, 3 colour of the bound vertex array at the bound
// vertex buffer, laid out as kFloatsPerVertex interleaved floats.
void describeVertexLayout();

class GlMeshCache {
public:
    struct Entry {
        GLuint vertexArray = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei indexCount = 0;
        GLsizei topIndexCount =
            -1;  // the indices of the leading up- and down-facing triangles; -1: not split
        std::uint64_t version = 0;
        std::uint64_t lastUsedFrame = 0;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The vertex array of `mesh`, up to date. Attribute slots: 0 position, 1 normal, 2 uv, 3 colour.
    const Entry& get(const Mesh& mesh, std::uint64_t frame);
    // Frees meshes not drawn in the last `frames` frames.
    void evictUnused(std::uint64_t frame, std::uint64_t frames);

private:
    static void upload(const Mesh& mesh, Entry& entry);
    static void release(Entry& entry);

    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace ef
