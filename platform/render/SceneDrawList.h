#pragma once
// SceneDrawList: what the world's cameras see in one frame, as plain data that a renderer backend draws
// without reading the world. It holds one pass per drawing camera (those with a target texture first, in
// camera order, then the main camera onto the screen), each with its view, its light, the sky behind it,
// the meshes in the order they are drawn, the blob shadows and the particles; and what lies over the
// picture (the main camera's flash). Collected by collectScene (SceneCollector.h).
//
// It points at the meshes and materials of the world it was collected from: draw it before that world
// steps again.

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Rect.h"
#include "platform/render/SurfaceKind.h"

namespace ef {

class Material;
class Mesh;
class Texture;

// One vertex of the geometry a pass streams each frame (the sky strip, particles, lines), laid out like
// the vertices of meshes: twelve floats.
struct SceneVertex {
    Vec3 position{0.0f};  // world space; clip space for the sky strip
    Vec3 normal{0.0f, 0.0f, -1.0f};
    Vec2 uv{0.0f};      // texture coordinates, 0..1 from the texture's top-left
    Vec4 colour{1.0f};  // components 0..1
    bool operator==(const SceneVertex&) const = default;
};

// One mesh drawn with one material. Unless it is two-sided, only the faces turned towards the eye are
// drawn: those whose corners run clockwise on the screen (Mesh.h: cross(b − a, c − a) points out of the
// surface), or anticlockwise when the model matrix mirrors the mesh.
struct MeshDraw {
    const Mesh* mesh = nullptr;          // never null in a list
    const Material* material = nullptr;  // null: a plain white surface
    SurfaceKind surface = SurfaceKind::Standard;
    Mat4 model{1.0f};       // mesh space to world space
    bool twoSided = false;  // the material's: back faces are drawn too
    bool mirrored = false;  // the model turns the mesh inside out (a negative determinant)
};

// A Silhouette: the renderers it keeps in sight, shown where what is drawn already hides them.
struct SilhouetteDraw {
    Vec4 colour{1.0f};         // components 0..1; alpha: how strongly it shows through
    float lowestShown = 0.0f;  // world height (metres) below which nothing of it shows
    // The pixels of the pass's viewport (as CameraPass::viewport, whole pixels) that its parts can cover.
    Rect area;
    std::vector<MeshDraw> parts;  // the visible ones
};

// The sun and the fill light of a pass (SceneLight, or the neutral daylight without one).
struct SceneLighting {
    Vec3 towardsLight{0.0f, 1.0f, 0.0f};  // unit vector from a surface to the sun
    Vec3 sun{0.0f};                       // rgb on a surface facing the sun
    Vec3 skyFill{0.0f};                   // rgb on surfaces facing up
    Vec3 groundFill{0.0f};                // rgb on surfaces facing down
};

// Particles that share a texture: six vertices (two triangles) a particle, alpha-blended, unlit.
struct ParticleBatch {
    std::shared_ptr<Texture> texture;  // null: white
    std::vector<SceneVertex> vertices;
};

// A line in the world drawn over the scene (physics rays and the like).
struct WorldLine {
    Vec3 from{0.0f};  // metres
    Vec3 to{0.0f};
    Vec4 colour{1.0f};  // components 0..1
};

// What one camera draws.
struct CameraPass {
    std::shared_ptr<Texture> target;  // the render target drawn into; null: the screen
    Rect viewport;                    // pixels of the target (or the screen), origin bottom-left
    Vec4 clearColour{0.0f};           // what the viewport is cleared to first
    Mat4 viewProjection{1.0f};        // world to clip space (depth -1..1), the camera's shake included
    Vec3 eye{0.0f};                   // world position the picture is seen from, metres
    SceneLighting light;
    // The backdrop: a strip of triangles at the far plane in clip space, drawn after the opaque meshes so
    // that it fills only what they left empty; empty when the camera has no sky.
    std::vector<SceneVertex> sky;
    std::vector<MeshDraw> opaque;  // near to far, the floors last; drawn without blending
    // Then the silhouettes, and the opaque draws they keep in sight (in the same order as `opaque`), which
    // cover their own silhouettes wherever they are in view.
    std::vector<SilhouetteDraw> silhouettes;
    std::vector<MeshDraw> silhouetted;
    std::vector<MeshDraw> translucent;  // far to near, drawn after the sky
    // Blob shadows, each a unit square in the x-z plane (centred, facing +y) under this model matrix.
    std::vector<Mat4> blobShadows;
    std::vector<ParticleBatch> particles;
};

struct SceneDrawList {
    Vec4 screenColour{0.0f};  // what the whole screen is cleared to before the passes
    // While no camera draws the screen: a picture over the whole of it (ScreenBackdrop.h), triangles in
    // clip space, alpha-blended in order; empty otherwise.
    std::vector<SceneVertex> screenBackdrop;
    std::vector<CameraPass> passes;  // in drawing order
    Vec4 flash{0.0f};                // over the main camera's picture: rgb, and opacity in a (0: none)
    std::vector<WorldLine> lines;    // drawn in every pass
};

}  // namespace ef
