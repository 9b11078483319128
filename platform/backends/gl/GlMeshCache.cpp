/*
 * Keeps one set of GL buffers per mesh address and hands it out for drawing. get creates or
 * refreshes the entry through upload when the mesh's version differs, and stamps it with the
 * frame; evictUnused later compares that stamp to decide what to free. upload interleaves the
 * attributes, filling in defaults for absent ones, and tries to sort the triangles by the way they
 * face. The GL context must be current for all of this, the destructor included.
 */
#include "platform/backends/gl/GlMeshCache.h"

#include <algorithm>
#include <vector>

#include "platform/render/Mesh.h"

namespace ef {

namespace {

enum class Facing { Vertical, Horizontal, Other };  // of a face's normal: along y, across it, or neither

// Without normals a vertex counts as facing up, the same default that upload writes into the
// buffer. The two must agree, or the split would not match the normals the shader gets.
Vec3 normalOf(const Mesh& mesh, std::uint32_t vertex) {
    return mesh.normals().empty() ? Vec3(0.0f, 1.0f, 0.0f) : mesh.normals()[vertex];
}

// A triangle whose three normals are the same and point exactly along y, or exactly across it.
Facing facingOf(const Mesh& mesh, const std::uint32_t* corners) {
    const Vec3 n = normalOf(mesh, corners[0]);
    // The comparisons are exact: a normal off its axis by a rounding error makes the triangle
    // Other, and so leaves the whole mesh unsplit.
    if (normalOf(mesh, corners[1]) != n || normalOf(mesh, corners[2]) != n) return Facing::Other;
    if (n.x == 0.0f && n.z == 0.0f && n.y != 0.0f) return Facing::Vertical;
    if (n.y == 0.0f && (n.x != 0.0f || n.z != 0.0f)) return Facing::Horizontal;
    return Facing::Other;
}

// The mesh's indices with its vertical triangles first (each part in its own order), and how many
// indices those are; -1 when some triangle is neither vertical nor horizontal.
GLsizei topsFirst(const Mesh& mesh, std::vector<std::uint32_t>& indices) {
    std::vector<std::uint32_t> tops, sides;
    const std::vector<std::uint32_t>& all = mesh.indices();
    for (std::size_t i = 0; i + 2 < all.size(); i += 3) {
        const Facing facing = facingOf(mesh, &all[i]);
        // One slanted face gives up the split. indices is left untouched, and upload falls back to
        // the mesh's own order.
        if (facing == Facing::Other) return -1;
        std::vector<std::uint32_t>& into = facing == Facing::Vertical ? tops : sides;
        into.insert(into.end(), all.begin() + static_cast<std::ptrdiff_t>(i),
                    all.begin() + static_cast<std::ptrdiff_t>(i + 3));
    }
    indices = std::move(tops);
    // Counted before the sides are appended: a box of 12 triangles has 4 facing up or down, so 12
    // of its 36 indices.
    const auto topCount = static_cast<GLsizei>(indices.size());
    indices.insert(indices.end(), sides.begin(), sides.end());
    return topCount;
}

}  // namespace

// The offsets come to 0, 3, 6 and 8 floats, or bytes 0, 12, 24 and 32 of a 48-byte stride.
// glVertexAttribPointer records the buffer bound at the time of the call, so the vertex array and
// the buffer must both be bound first.
void describeVertexLayout() {
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    const int sizes[] = {3, 3, 2, 4};
    std::size_t offset = 0;
    for (GLuint slot = 0; slot < 4; ++slot) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, sizes[slot], GL_FLOAT, GL_FALSE, stride,
                              vertexBufferOffset(offset * sizeof(float)));
        offset += static_cast<std::size_t>(sizes[slot]);
    }
}

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, entry] : entries_) release(entry);
}

void GlMeshCache::release(Entry& entry) {
    if (entry.vertexArray) glDeleteVertexArrays(1, &entry.vertexArray);
    if (entry.vertices) glDeleteBuffers(1, &entry.vertices);
    if (entry.indices) glDeleteBuffers(1, &entry.indices);
    // Zeroed names make a second release do nothing and a later upload generate new objects.
    entry = Entry{};
}

void GlMeshCache::upload(const Mesh& mesh, Entry& entry) {
    const std::size_t count = mesh.vertexCount();
    std::vector<float> data(count * kFloatsPerVertex);
    for (std::size_t i = 0; i < count; ++i) {
        float* v = &data[i * kFloatsPerVertex];
        const Vec3 p = mesh.positions()[i];
        const Vec3 n = mesh.normals().empty() ? Vec3(0.0f, 1.0f, 0.0f) : mesh.normals()[i];
        const Vec2 uv = mesh.uvs().empty() ? Vec2(0.0f) : mesh.uvs()[i];
        const Vec4 c = mesh.colours().empty() ? Vec4(1.0f) : mesh.colours()[i];
        const float values[kFloatsPerVertex] = {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.x, c.y, c.z, c.w};
        std::copy(values, values + kFloatsPerVertex, v);
    }
    // The three names are created together, so the vertex array's stands for all of them. A
    // re-upload keeps the names and replaces only the contents.
    if (!entry.vertexArray) {
        glGenVertexArrays(1, &entry.vertexArray);
        glGenBuffers(1, &entry.vertices);
        glGenBuffers(1, &entry.indices);
    }
    glBindVertexArray(entry.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    std::vector<std::uint32_t> reordered;
    entry.topIndexCount = topsFirst(mesh, reordered);
    const std::vector<std::uint32_t>& indices = entry.topIndexCount >= 0 ? reordered : mesh.indices();
    // The index buffer binding is stored in the bound vertex array, so this must come after the
    // array is bound and before it is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    describeVertexLayout();
    glBindVertexArray(0);
    entry.indexCount = static_cast<GLsizei>(mesh.indices().size());
    entry.version = mesh.version();
}

const GlMeshCache::Entry& GlMeshCache::get(const Mesh& mesh, std::uint64_t frame) {
    auto [it, added] = entries_.try_emplace(&mesh);
    Entry& entry = it->second;
    // A new entry has version 0, which a mesh may have too, so the version alone would not show
    // that nothing is uploaded yet.
    if (added || entry.version != mesh.version()) upload(mesh, entry);
    entry.lastUsedFrame = frame;
    return entry;
}

void GlMeshCache::evictUnused(std::uint64_t frame, std::uint64_t frames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With frame 100 and frames 60, an entry last used in frame 39 goes and one from frame 40
        // stays. The subtraction is unsigned, so frame must not be lower than an entry's stamp: it
        // would wrap to a huge age.
        if (frame - it->second.lastUsedFrame > frames) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace ef
