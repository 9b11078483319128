/*
 * Appends triangles and text runs to one ordered list, merging neighbouring triangles of the same
 * texture into a single item.
 */
#include "platform/ui/InterfaceDrawList.h"

namespace ef {

// Looks only at the last item: textures A, B, A give three items, since joining the first A would
// paint the later triangles under B. The reference holds until the next item is added.
std::vector<InterfaceVertex>& InterfaceDrawList::trianglesOf(const std::shared_ptr<Texture>& texture) {
    if (!items_.empty()) {
        auto* last = std::get_if<InterfaceTriangles>(&items_.back());
        if (last && last->texture == texture) return last->vertices;
    }
    return std::get<InterfaceTriangles>(items_.emplace_back(InterfaceTriangles{texture, {}})).vertices;
}

void InterfaceDrawList::addQuad(const std::shared_ptr<Texture>& texture, const std::array<Vec2, 4>& corners,
                                const std::array<Vec2, 4>& uvs, Vec4 colour) {
    std::vector<InterfaceVertex>& out = trianglesOf(texture);
    // Two triangles, 0-1-2 and 0-2-3, share the diagonal from corner 0 to corner 2.
    for (const std::size_t i : {0u, 1u, 2u, 0u, 2u, 3u}) out.push_back({corners[i], uvs[i], colour});
}

void InterfaceDrawList::addTriangle(const std::shared_ptr<Texture>& texture,
                                    const std::array<Vec2, 3>& corners, const std::array<Vec2, 3>& uvs,
                                    Vec4 colour) {
    std::vector<InterfaceVertex>& out = trianglesOf(texture);
    for (std::size_t i = 0; i < 3; ++i) out.push_back({corners[i], uvs[i], colour});
}

void InterfaceDrawList::addText(TextRun run) {
    items_.emplace_back(std::move(run));
}

}  // namespace ef
