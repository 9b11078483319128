#pragma once
// The GLSL sources of the backend.
//
// The scene programs draw a mesh lit by one directional light, one program for each of these modes:
//   standard     material colour × main texture (offset and scale applied) × vertex colour;
//   tool glow    the tinted surface, with the scrolling main texture glowing over the part of the mesh
//                whose texture v lies below the float "_CutOff" (0 none, 1 all, above 1 brighter);
//   height band  surfaces take the colour of the first band whose height (world y, metres, float array
//                "_Heights") lies above them, among the first "_HeightsLength" bands (colours: vector array
//                "_HeightsColors"); above every band, the material's own colour;
//   blob shadow  a soft dark disc on a unit quad (used under each object);
//   unlit        vertex colour × material colour (debug lines);
//   world tiled  like standard, but textured in world space: tops (faces turned up or down) take the main
//                texture every "_TileSize" metres across x and z, sides take the texture "_SideTex" every
//                "_SideTileSize" metres along the face and downwards from y = 0 (a floor slab's trim),
//                but the main texture, lit as a top, in the "_TopLip" metres just below y = 0 (the floor
//                wrapping over its edge, which also hides small steps between overlapping slabs);
//   particle     main texture × vertex colour, unlit (billboards of the particle system);
//   silhouette   the material colour, brightened towards the outline where the surface turns away from the
//                eye, unlit, and nothing below the world height "u_clipBelow": what hides a Silhouette's
//                renderers shows them through it in this;
//   world top    world tiled for faces that look straight up or down, which take only the main texture
//                (the tops of a floor, drawn apart from its sides: the software renderer runs both sides
//                of a branch, so the program that knows it draws tops does half the texture work);
//   plain        standard for a material without a main texture: the same picture (its texture would be
//                white) without sampling one, which is most of what drawing a character costs.
// Lit surfaces get the sun, a fill blended from the ground's to the sky's by how much they face up, and
// (all but world-tiled ones) a soft light rim where they turn away from the eye.
// The interface program draws screen-space quads in pixels, with a texture or a one-channel font atlas.
//
// Every source is written once, without its version line: the header for the context's dialect goes
// before it when it is compiled (desktop OpenGL 3.3 core, or OpenGL ES 3.0, which is also WebGL 2's).

#include <string>
#include <string_view>

namespace ef::gl_shaders {

enum SceneMode {
    kStandard = 0,
    kToolGlow = 1,
    kHeightBand = 2,
    kBlobShadow = 3,
    kUnlit = 4,
    kWorldTiled = 5,
    kParticle = 6,
    kSilhouette = 7,
    kWorldTiledTop = 8,
    kPlain = 9
};
inline constexpr int kSceneModeCount = 10;
inline constexpr int kMaxHeightBands = 16;

enum class Dialect {
    Desktop,  // "#version 330 core"
    Es,       // "#version 300 es", with default precisions
};
enum class Stage { Vertex, Fragment };

// The dialect a context of this GL_VERSION string takes ("OpenGL ES ..." for ES and WebGL 2 contexts).
Dialect dialectOf(std::string_view glVersion);
// The version line and the default precisions of `dialect`.
std::string header(Dialect dialect);

// The source of one stage of one mode's scene program (every mode compiles its own program from the same
// text), and of the interface program.
std::string sceneSource(Dialect dialect, Stage stage, SceneMode mode);
std::string interfaceSource(Dialect dialect, Stage stage);

}  // namespace ef::gl_shaders
