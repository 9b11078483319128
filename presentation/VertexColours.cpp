/*
 * Colours a mesh's vertices in two tones by their distance from the centre of the rendered bounds.
 * One pass measures the distances, their extremes give the threshold, and a second pass picks a
 * colour for each. Nothing here repeats the work by itself: after the mesh or the object changes,
 * UpdateColors has to be called again.
 */
#include "presentation/VertexColours.h"

#include <algorithm>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"

void VertexColours::describe(ef::TypeBuilder<VertexColours>& t) {
    t.name("VertexColours");
    t.field("GrassColour", &VertexColours::GrassColour);
    t.field("WaterColour", &VertexColours::WaterColour);
    t.field("DirtColour", &VertexColours::DirtColour);
    t.field("RockColour", &VertexColours::RockColour);
    t.field("SnowColor", &VertexColours::SnowColor);
    t.operation("UpdateColors", &VertexColours::UpdateColors);
}

ef::Vec4 VertexColours::VertexColor(float distance, float mid) const {
    // When all distances are equal, the threshold equals them too and the whole mesh takes the
    // near colour.
    return distance > mid ? RockColour : GrassColour;
}

void VertexColours::UpdateColors() {
    ef::MeshFilter* filter = entity().getComponent<ef::MeshFilter>();
    const ef::Renderer* renderer = entity().getComponent<ef::Renderer>();
    if (!filter || !renderer) return;
    ef::Mesh* mesh = filter->mesh();
    if (!mesh) return;

    const ef::Vec3 centre = renderer->worldBounds().center;
    const std::vector<ef::Vec3>& positions = mesh->positions();
    std::vector<float> distances;
    distances.reserve(positions.size());
    for (const ef::Vec3& p : positions) distances.push_back(std::abs(glm::distance(centre, p)));

    // The nearest and farthest of no distances count as 0.
    float min = 0.0f;
    float max = 0.0f;
    if (!distances.empty()) {
        const auto [low, high] = std::minmax_element(distances.begin(), distances.end());
        min = *low;
        max = *high;
    }
    // This is the midpoint of the extremes, not the average: distances 2, 3 and 10 give 6, so only
    // the last is far. A single outlying vertex can shift the split.
    const float mid = (max + min) * 0.5f;

    std::vector<ef::Vec4> colours;
    colours.reserve(distances.size());
    // Keeps the order of the positions, so each colour belongs to the vertex at the same index.
    for (float d : distances) colours.push_back(VertexColor(d, mid));
    mesh->setColours(std::move(colours));
}
