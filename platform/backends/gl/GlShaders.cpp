/*
 * Holds the GLSL text of the scene and interface programs and joins it into sources ready to
 * compile. A caller first turns the context's GL_VERSION string into a dialect, then asks for each
 * stage's source, which is the dialect's header followed by the shared text. Scene sources also
 * get a MODE define between the two, and the fragment text uses it to keep one branch of its #if
 * chain. Those branches compare against plain numbers, so they must stay in step with the values
 * of SceneMode, just as the two arrays of 16 must with kMaxHeightBands. Nothing here calls GL or
 * keeps state.
 */
#include "platform/backends/gl/GlShaders.h"

#include <string>

namespace ef::gl_shaders {

namespace {

// Passes on two sets of texture coordinates: v_meshUv as the mesh has them, for the disc and the
// glow's cut-off, and v_uv scaled first and then offset, so 0.5 with scale 2 and offset 0.25 gives
// 1.25. The normal leaves here with whatever length the matrix gives it; the fragment stage
// normalises it where it needs it.
const char* const kSceneVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_colour;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform mat3 u_normalMatrix;
uniform vec2 u_uvOffset;
uniform vec2 u_uvScale;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec2 v_meshUv;
out vec4 v_colour;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = u_normalMatrix * a_normal;
    v_meshUv = a_uv;
    v_uv = a_uv * u_uvScale + u_uvOffset;
    v_colour = a_colour;
    gl_Position = u_viewProjection * world;
}
)";

// MODE is defined per program (see SceneMode): each program holds only its own mode's code, which keeps
// the software renderer from running every mode's work for every pixel.
const char* const kSceneFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec2 v_meshUv;
in vec4 v_colour;
uniform sampler2D u_mainTexture;
uniform sampler2D u_sideTexture;
uniform vec4 u_colour;
uniform vec3 u_towardsLight;
uniform vec3 u_lightColour;
uniform vec3 u_skyAmbient;
uniform vec3 u_groundAmbient;
uniform vec3 u_eye;
uniform float u_cutOff;
uniform float u_tileSize;
uniform float u_sideTileSize;
uniform float u_topLip;
uniform int u_bandCount;
uniform float u_heights[16];
uniform vec4 u_heightColours[16];
uniform float u_clipBelow;
out vec4 o_colour;
const float kRim = 0.32;
void main() {
#if MODE == 3
    float r = length(v_meshUv - vec2(0.5)) * 2.0;
    o_colour = vec4(0.0, 0.0, 0.0, 0.4 * (1.0 - smoothstep(0.5, 1.0, r)));
#elif MODE == 4
    o_colour = v_colour * u_colour;
#elif MODE == 6
    o_colour = texture(u_mainTexture, v_uv) * v_colour;
#elif MODE == 7
    if (v_world.y < u_clipBelow) discard;
    float facing = abs(dot(normalize(v_normal), normalize(u_eye - v_world)));
    o_colour = vec4(mix(u_colour.rgb, vec3(1.0), 0.7 * pow(1.0 - facing, 2.0)), 1.0);
#else
    vec3 n = normalize(v_normal);
#if MODE == 5
    // World-space tiling: tops take the main texture across x-z, sides the side texture along the face
    // and down from y = 0, except for a lip just under y = 0 that carries on the top's picture where the
    // edge is and is lit like the top, so it joins any top it borders (overlapping slabs a centimetre
    // apart show no seam). Gradients are taken outside the branch so mip levels stay right.
    vec3 a = abs(n);
    bool lip = a.y <= 0.5 && v_world.y > -u_topLip;
    if (lip) n = vec3(0.0, 1.0, 0.0);
#endif
    float diffuse = max(dot(n, u_towardsLight), 0.0);
    vec3 light = mix(u_groundAmbient, u_skyAmbient, n.y * 0.5 + 0.5) + u_lightColour * diffuse;
    vec4 base = u_colour * v_colour;
#if MODE == 5
    vec2 topUv = v_world.xz / u_tileSize;
    vec2 sideUv = vec2(a.x > a.z ? v_world.z : v_world.x, -v_world.y) / u_sideTileSize;
    vec2 tdx = dFdx(topUv), tdy = dFdy(topUv), sdx = dFdx(sideUv), sdy = dFdy(sideUv);
    vec4 texel;
    if (a.y > 0.5 || lip) texel = textureGrad(u_mainTexture, topUv, tdx, tdy);
    else texel = textureGrad(u_sideTexture, sideUv, sdx, sdy);
    base *= texel;
    o_colour = vec4(base.rgb * light, base.a);
#elif MODE == 8
    vec2 topUv = v_world.xz / u_tileSize;
    base *= textureGrad(u_mainTexture, topUv, dFdx(topUv), dFdy(topUv));
    o_colour = vec4(base.rgb * light, base.a);
#else
#if MODE == 0 || MODE == 1
    vec4 texel = texture(u_mainTexture, v_uv);
#endif
#if MODE == 0
    base *= texel;
#elif MODE == 2
    for (int i = 0; i < u_bandCount; ++i) {
        if (v_world.y <= u_heights[i]) { base = u_heightColours[i] * v_colour; break; }
    }
#endif
    vec3 lit = base.rgb * light;
    // A light rim where a rounded surface turns away from the eye: characters read against any floor.
    float facing = max(dot(n, normalize(u_eye - v_world)), 0.0);
    lit += u_skyAmbient * kRim * pow(1.0 - facing, 3.0);
#if MODE == 1
    float revealed = v_meshUv.y <= u_cutOff ? 1.0 : 0.0;
    lit += texel.rgb * u_colour.rgb * revealed * max(u_cutOff, 1.0) * 0.8;
#endif
    o_colour = vec4(lit, base.a);
#endif
#endif
}
)";

// Maps pixels to clip space: on a screen 800 wide, x = 0 gives -1, 400 gives 0 and 800 gives 1. y
// is not turned over, so y = 0 lands on clip-space -1. u_screen must be set and non-zero in both
// parts before drawing, since it is a divisor.
const char* const kInterfaceVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_colour;
void main() {
    v_uv = a_uv;
    v_colour = a_colour;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// With u_alphaOnly at 1 the red channel becomes the coverage of a white texel, so the vertex
// colour alone tints it: red 0.5 under a vertex alpha of 0.8 gives alpha 0.4. Any other value
// multiplies the texel by the vertex colour unchanged.
const char* const kInterfaceFragment = R"(
in vec2 v_uv;
in vec4 v_colour;
uniform sampler2D u_texture;
uniform int u_alphaOnly;
out vec4 o_colour;
void main() {
    vec4 texel = texture(u_texture, v_uv);
    if (u_alphaOnly == 1) texel = vec4(1.0, 1.0, 1.0, texel.r);
    o_colour = texel * v_colour;
}
)";

}  // namespace

// An empty string, which GlRenderer::initialise passes when GL reports no version, counts as
// desktop.
Dialect dialectOf(std::string_view glVersion) {
    return glVersion.starts_with("OpenGL ES") ? Dialect::Es : Dialect::Desktop;
}

// GLSL wants #version ahead of everything but comments and white space, so this text has to come
// first in a source. Each line ends in a newline, which lets a directive follow directly.
std::string header(Dialect dialect) {
    // ES leaves float precision in fragment shaders undeclared; 3.0 guarantees highp in both stages.
    return dialect == Dialect::Es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                  : "#version 330 core\n";
}

// For kWorldTiled the line after the header reads "#define MODE 5". Both stages get it, though
// only the fragment text tests it.
std::string sceneSource(Dialect dialect, Stage stage, SceneMode mode) {
    return header(dialect) + "#define MODE " + std::to_string(static_cast<int>(mode)) + "\n" +
           (stage == Stage::Vertex ? kSceneVertex : kSceneFragment);
}

// Adds no MODE line, as neither interface text has variants.
std::string interfaceSource(Dialect dialect, Stage stage) {
    return header(dialect) + (stage == Stage::Vertex ? kInterfaceVertex : kInterfaceFragment);
}

}  // namespace ef::gl_shaders
