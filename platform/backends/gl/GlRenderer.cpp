#include "platform/backends/gl/GlRenderer.h"

#include <algorithm>
#include <array>
#include <string>
#include <variant>
#include <vector>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/backends/gl/GlMeshCache.h"
#include "platform/backends/gl/GlProgram.h"
#include "platform/backends/gl/GlQuadBatch.h"
#include "platform/backends/gl/GlShaders.h"
#include "platform/backends/gl/GlText.h"
#include "platform/backends/gl/GlTextureCache.h"
#include "platform/backends/gl/GlVertexStream.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/ui/DrawList.h"

namespace ef {

namespace {

constexpr std::uint64_t kCacheFrames = 300;  // GPU copies unused for this many frames are freed
constexpr float kShortestTile = 0.01f;       // metres: a tile size at or below zero draws as this

gl_shaders::SceneMode modeOf(SurfaceKind surface) {
    switch (surface) {
        case SurfaceKind::ToolGlow:
            return gl_shaders::kToolGlow;
        case SurfaceKind::HeightBand:
            return gl_shaders::kHeightBand;
        case SurfaceKind::WorldTiled:
            return gl_shaders::kWorldTiled;
        case SurfaceKind::Standard:
            break;
    }
    return gl_shaders::kStandard;
}

// Whether a normal matrix keeps normals along y along y, and normals across y across it: then the
// triangles a mesh has first as up- and down-facing are the ones the world-tiled program treats as tops.
bool keepsUpApart(const glm::mat3& normalMatrix) {
    return normalMatrix[1][0] == 0.0f && normalMatrix[1][2] == 0.0f && normalMatrix[0][1] == 0.0f &&
           normalMatrix[2][1] == 0.0f && normalMatrix[1][1] != 0.0f;
}

// A scene program's per-draw uniform locations, looked up once when it is built.
struct SceneUniforms {
    GLint model = -1, normalMatrix = -1, colour = -1, uvOffset = -1, uvScale = -1, cutOff = -1;
    GLint tileSize = -1, sideTileSize = -1, topLip = -1, bandCount = -1, heights = -1, heightColours = -1;

    explicit SceneUniforms(GlProgram& p)
        : model(p.uniform("u_model")),
          normalMatrix(p.uniform("u_normalMatrix")),
          colour(p.uniform("u_colour")),
          uvOffset(p.uniform("u_uvOffset")),
          uvScale(p.uniform("u_uvScale")),
          cutOff(p.uniform("u_cutOff")),
          tileSize(p.uniform("u_tileSize")),
          sideTileSize(p.uniform("u_sideTileSize")),
          topLip(p.uniform("u_topLip")),
          bandCount(p.uniform("u_bandCount")),
          heights(p.uniform("u_heights")),
          heightColours(p.uniform("u_heightColours")) {}
    SceneUniforms() = default;
};

}  // namespace

struct GlRenderer::State {
    std::array<GlProgram, gl_shaders::kSceneModeCount> scenes;  // one program per scene mode
    GlProgram* current = nullptr;                               // the scene program in use
    std::array<SceneUniforms, gl_shaders::kSceneModeCount> at;  // of each of `scenes`
    GlProgram interface;
    GlMeshCache meshes;
    GlTextureCache textures;
    GlQuadBatch quads;
    GlText text;
    GlVertexStream stream;
    std::shared_ptr<Mesh> shadowQuad = Mesh::plane(1.0f, 1.0f, 1);
    std::uint64_t frame = 0;

    // The program of `mode`, made the one in use.
    GlProgram& use(gl_shaders::SceneMode mode);
    // Sets `program` (the one in use) to move nothing (no model transform) and tint nothing (white): for
    // vertices given where they are drawn, in their own colours.
    static void setNoModelOrTint(GlProgram& program);

    // Draws `pass` into the bound framebuffer, `height` pixels high.
    void drawPass(const CameraPass& pass, const std::vector<WorldLine>& lines, int height);
    // Culls the faces of `draw` that turn away from the eye, unless it is two-sided. `flipped`: the pass
    // draws upside down, which turns every winding over.
    static void cullFor(const MeshDraw& draw, bool flipped);
    void setFrameUniforms(const Mat4& viewProjection, const SceneLighting& light, Vec3 eye);
    void drawSky(const std::vector<SceneVertex>& strip, const Mat4& toClip, const Mat4& viewProjection);
    void drawMesh(const MeshDraw& draw);
    // Indices `first`, and `count` of them, of the mesh of `draw` with the program of `mode`.
    void drawTriangles(gl_shaders::SceneMode mode, const MeshDraw& draw, const glm::mat3& normalMatrix,
                       const GlMeshCache::Entry& gpu, GLsizei first, GLsizei count);
    // `viewport` is the pass's (x, y, width, height in framebuffer pixels); `flippedHeight` the height of a
    // framebuffer the pass draws upside down into, or -1.
    void drawSilhouettes(const std::vector<SilhouetteDraw>& silhouettes, const glm::ivec4& viewport,
                         int flippedHeight);
    void drawBlobShadows(const std::vector<Mat4>& shadows);
    void drawParticles(const std::vector<ParticleBatch>& batches);
    void drawLines(const std::vector<WorldLine>& lines);
    void drawScreenBackdrop(const std::vector<SceneVertex>& triangles);
    void drawFlash(Vec4 flash, int width, int height);
    void drawInterface(const InterfaceDrawList& list, int width, int height);
};

GlRenderer::GlRenderer() : state_(std::make_unique<State>()) {}
GlRenderer::~GlRenderer() = default;

Result<> GlRenderer::initialise() {
    using gl_shaders::Stage;
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const gl_shaders::Dialect dialect = gl_shaders::dialectOf(version ? version : "");
    for (int mode = 0; mode < gl_shaders::kSceneModeCount; ++mode) {
        const auto m = static_cast<gl_shaders::SceneMode>(mode);
        const auto slot = static_cast<std::size_t>(mode);
        const std::string vertex = gl_shaders::sceneSource(dialect, Stage::Vertex, m);
        const std::string fragment = gl_shaders::sceneSource(dialect, Stage::Fragment, m);
        if (Result<> built = state_->scenes[slot].build("scene mode " + std::to_string(mode), vertex.c_str(),
                                                        fragment.c_str());
            !built)
            return built;
        state_->at[slot] = SceneUniforms(state_->scenes[slot]);
    }
    const std::string vertex = gl_shaders::interfaceSource(dialect, Stage::Vertex);
    const std::string fragment = gl_shaders::interfaceSource(dialect, Stage::Fragment);
    return state_->interface.build("interface", vertex.c_str(), fragment.c_str());
}

void GlRenderer::draw(const DrawList& list) {
    State& s = *state_;
    ++s.frame;
    glViewport(0, 0, list.width, list.height);
    glDisable(GL_SCISSOR_TEST);
    const Vec4 clear = list.scene.screenColour;
    glClearColor(clear.x, clear.y, clear.z, clear.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    s.current = nullptr;  // the last frame ended with the interface program, which is none of `scenes`
    s.drawScreenBackdrop(list.scene.screenBackdrop);
    GLint screen = 0;  // the framebuffer the frame itself goes to
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screen);
    for (const CameraPass& pass : list.scene.passes) {
        if (pass.target) {
            glBindFramebuffer(GL_FRAMEBUFFER, s.textures.framebuffer(pass.target, s.frame));
            s.drawPass(pass, list.scene.lines, pass.target->height());
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
            s.drawPass(pass, list.scene.lines, list.height);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
    glViewport(0, 0, list.width, list.height);
    s.drawFlash(list.scene.flash, list.width, list.height);
    s.drawInterface(list.interface, list.width, list.height);
    s.meshes.evictUnused(s.frame, kCacheFrames);
    s.textures.evictUnused(s.frame, kCacheFrames);
    s.text.evictUnused(s.frame, kCacheFrames);
}

void GlRenderer::State::drawPass(const CameraPass& pass, const std::vector<WorldLine>& lines, int height) {
    const Rect& pixels = pass.viewport;
    const auto w = static_cast<GLsizei>(pixels.width), h = static_cast<GLsizei>(pixels.height);
    // A target texture keeps its rows from the top down like every other texture, while GL fills a
    // framebuffer from the bottom up: drawn upside down, it reads the right way round.
    const bool intoTexture = pass.target != nullptr;
    const auto x = static_cast<GLint>(pixels.x);
    const auto y =
        static_cast<GLint>(intoTexture ? static_cast<float>(height) - pixels.y - pixels.height : pixels.y);
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(pass.clearColour.x, pass.clearColour.y, pass.clearColour.z, pass.clearColour.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The camera looks along +z in a left-handed world and its projection keeps x right and y up, so a
    // face turned towards the eye runs clockwise on the screen (MeshDraw), anticlockwise when flipped.
    const Mat4 flip = glm::scale(Mat4(1.0f), Vec3(1.0f, intoTexture ? -1.0f : 1.0f, 1.0f));
    const Mat4 viewProjection = flip * pass.viewProjection;
    setFrameUniforms(viewProjection, pass.light, pass.eye);
    glEnable(GL_DEPTH_TEST);
    // Strictly nearer only: where two surfaces lie in one plane, the first one drawn is the one shaded.
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);  // opaque: what is drawn replaces what was there
    for (const MeshDraw& draw : pass.opaque) {
        cullFor(draw, intoTexture);
        drawMesh(draw);
    }
    if (!pass.silhouettes.empty()) {
        const glm::ivec4 viewport(x, y, w, h);
        drawSilhouettes(pass.silhouettes, viewport, intoTexture ? height : -1);
        for (const MeshDraw& draw : pass.silhouetted) {
            cullFor(draw, intoTexture);
            drawMesh(draw);
        }
    }
    glDisable(GL_CULL_FACE);
    drawSky(pass.sky, flip, viewProjection);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const MeshDraw& draw : pass.translucent) {
        cullFor(draw, intoTexture);
        drawMesh(draw);
    }
    // Shadows, particles and lines face the eye whichever way their corners run.
    glDisable(GL_CULL_FACE);
    drawBlobShadows(pass.blobShadows);
    drawParticles(pass.particles);
    drawLines(lines);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::State::cullFor(const MeshDraw& draw, bool flipped) {
    if (draw.twoSided) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(draw.mirrored != flipped ? GL_CCW : GL_CW);
}

GlProgram& GlRenderer::State::use(gl_shaders::SceneMode mode) {
    GlProgram& program = scenes[static_cast<std::size_t>(mode)];
    if (current != &program) {
        program.use();
        current = &program;
    }
    return program;
}

void GlRenderer::State::setNoModelOrTint(GlProgram& program) {
    const Mat4 identity(1.0f);
    const Vec4 white(1.0f);
    glUniformMatrix4fv(program.uniform("u_model"), 1, GL_FALSE, &identity[0][0]);
    glUniform4fv(program.uniform("u_colour"), 1, &white[0]);
}

void GlRenderer::State::setFrameUniforms(const Mat4& viewProjection, const SceneLighting& light, Vec3 eye) {
    for (GlProgram& program : scenes) {
        program.use();
        glUniformMatrix4fv(program.uniform("u_viewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
        glUniform3fv(program.uniform("u_towardsLight"), 1, &light.towardsLight[0]);
        glUniform3fv(program.uniform("u_lightColour"), 1, &light.sun[0]);
        glUniform3fv(program.uniform("u_skyAmbient"), 1, &light.skyFill[0]);
        glUniform3fv(program.uniform("u_groundAmbient"), 1, &light.groundFill[0]);
        glUniform3fv(program.uniform("u_eye"), 1, &eye[0]);
        glUniform1i(program.uniform("u_mainTexture"), 0);
        glUniform1i(program.uniform("u_sideTexture"), 1);
    }
    current = nullptr;
}

// The sky strip is in clip space already (`toClip` only turns it upside down where the pass is).
void GlRenderer::State::drawSky(const std::vector<SceneVertex>& strip, const Mat4& toClip,
                                const Mat4& viewProjection) {
    if (strip.empty()) return;
    GlProgram& unlit = use(gl_shaders::kUnlit);
    setNoModelOrTint(unlit);
    glUniformMatrix4fv(unlit.uniform("u_viewProjection"), 1, GL_FALSE, &toClip[0][0]);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);  // at the far plane, where nothing was drawn
    stream.draw(GL_TRIANGLE_STRIP, strip);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glUniformMatrix4fv(unlit.uniform("u_viewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
}

void GlRenderer::State::drawMesh(const MeshDraw& draw) {
    const Mesh& mesh = *draw.mesh;
    if (mesh.indices().empty()) return;
    const bool textured = draw.material && draw.material->mainTexture && !draw.material->mainTexture->empty();
    gl_shaders::SceneMode mode = modeOf(draw.surface);
    if (mode == gl_shaders::kStandard && !textured) mode = gl_shaders::kPlain;
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(draw.model));
    const GlMeshCache::Entry& gpu = meshes.get(mesh, frame);
    if (mode == gl_shaders::kWorldTiled && gpu.topIndexCount >= 0 && keepsUpApart(normalMatrix)) {
        drawTriangles(gl_shaders::kWorldTiledTop, draw, normalMatrix, gpu, 0, gpu.topIndexCount);
        drawTriangles(mode, draw, normalMatrix, gpu, gpu.topIndexCount, gpu.indexCount - gpu.topIndexCount);
        return;
    }
    drawTriangles(mode, draw, normalMatrix, gpu, 0, gpu.indexCount);
}

void GlRenderer::State::drawTriangles(gl_shaders::SceneMode mode, const MeshDraw& draw,
                                      const glm::mat3& normalMatrix, const GlMeshCache::Entry& gpu,
                                      GLsizei first, GLsizei count) {
    if (count <= 0) return;
    static const Material kPlain;
    const Material& m = draw.material ? *draw.material : kPlain;
    use(mode);
    const SceneUniforms& u = at[static_cast<std::size_t>(mode)];
    glUniformMatrix4fv(u.model, 1, GL_FALSE, &draw.model[0][0]);
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
    glUniform4fv(u.colour, 1, &m.colour[0]);
    glUniform2fv(u.uvOffset, 1, &m.mainTextureOffset[0]);
    glUniform2fv(u.uvScale, 1, &m.mainTextureScale[0]);
    if (mode == gl_shaders::kToolGlow) glUniform1f(u.cutOff, m.getFloat("_CutOff"));
    if (mode == gl_shaders::kWorldTiled || mode == gl_shaders::kWorldTiledTop)
        glUniform1f(u.tileSize, std::max(m.getFloat("_TileSize"), kShortestTile));
    if (mode == gl_shaders::kWorldTiled) {
        const float side =
            m.hasFloat("_SideTileSize") ? m.getFloat("_SideTileSize") : m.getFloat("_TileSize");
        glUniform1f(u.sideTileSize, std::max(side, kShortestTile));
        glUniform1f(u.topLip, m.getFloat("_TopLip"));
        const auto sideTexture = m.hasTexture("_SideTex") ? m.getTexture("_SideTex") : m.mainTexture;
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, textures.get(sideTexture, frame));
    }
    if (mode == gl_shaders::kHeightBand) {
        const std::vector<float>& heights = m.getFloatArray("_Heights");
        const std::vector<Vec4>& colours = m.getVectorArray("_HeightsColors");
        const int bands = std::clamp(std::min({m.getInt("_HeightsLength"), static_cast<int>(heights.size()),
                                               static_cast<int>(colours.size())}),
                                     0, gl_shaders::kMaxHeightBands);
        glUniform1i(u.bandCount, bands);
        if (bands > 0) {
            glUniform1fv(u.heights, bands, heights.data());
            glUniform4fv(u.heightColours, bands, &colours[0][0]);
        }
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures.get(m.mainTexture, frame));
    glBindVertexArray(gpu.vertexArray);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   vertexBufferOffset(static_cast<std::size_t>(first) * sizeof(std::uint32_t)));
    glBindVertexArray(0);
}

// Where a Silhouette's renderers lie behind what is already drawn, their flat silhouette is blended over it.
// Each pixel takes one layer however many of their surfaces lie behind each other there: its alpha is first
// set to the silhouette's strength, each layer blends by that alpha and sets it to 0. Drawn before the
// renderers themselves, which then cover it wherever they are in view (their parts hidden only by each
// other never show). The alpha left behind is read by nothing: every later blend uses the source's. Like
// the renderers, their silhouettes are drawn from the faces turned towards the eye only: every pixel a
// closed part covers, its front covers too, so the silhouette takes the same pixels for half the work.
void GlRenderer::State::drawSilhouettes(const std::vector<SilhouetteDraw>& silhouettes,
                                        const glm::ivec4& viewport, int flippedHeight) {
    GlProgram& program = use(gl_shaders::kSilhouette);
    const SceneUniforms& u = at[gl_shaders::kSilhouette];
    const GLint clipBelow = program.uniform("u_clipBelow");
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_GREATER);
    for (const SilhouetteDraw& silhouette : silhouettes) {
        // Only the pixels it can cover need their alpha set: a whole-screen clear costs the software
        // renderer more than the silhouette itself.
        const Rect& area = silhouette.area;
        const auto areaY = static_cast<GLint>(
            flippedHeight >= 0 ? static_cast<float>(flippedHeight) - area.y - area.height : area.y);
        glScissor(static_cast<GLint>(area.x), areaY, static_cast<GLsizei>(area.width),
                  static_cast<GLsizei>(area.height));
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, std::clamp(silhouette.colour.w, 0.0f, 1.0f));
        glClear(GL_COLOR_BUFFER_BIT);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glBlendFuncSeparate(GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_ZERO, GL_ZERO);
        glUniform4fv(u.colour, 1, &silhouette.colour[0]);
        glUniform1f(clipBelow, silhouette.lowestShown);
        for (const MeshDraw& part : silhouette.parts) {
            if (part.mesh->indices().empty()) continue;
            cullFor(part, flippedHeight >= 0);
            const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(part.model));
            glUniformMatrix4fv(u.model, 1, GL_FALSE, &part.model[0][0]);
            glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
            const GlMeshCache::Entry& gpu = meshes.get(*part.mesh, frame);
            glBindVertexArray(gpu.vertexArray);
            glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        }
    }
    glBindVertexArray(0);
    glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_BLEND);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

void GlRenderer::State::drawBlobShadows(const std::vector<Mat4>& shadows) {
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -1.0f);
    use(gl_shaders::kBlobShadow);
    const GLint modelAt = at[gl_shaders::kBlobShadow].model;
    const GlMeshCache::Entry& quad = meshes.get(*shadowQuad, frame);
    for (const Mat4& model : shadows) {
        glUniformMatrix4fv(modelAt, 1, GL_FALSE, &model[0][0]);
        glBindVertexArray(quad.vertexArray);
        glDrawElements(GL_TRIANGLES, quad.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
}

// Depth-tested against the scene but not writing depth, so that particles never hide one another.
void GlRenderer::State::drawParticles(const std::vector<ParticleBatch>& batches) {
    GlProgram& particle = use(gl_shaders::kParticle);
    if (batches.empty()) return;
    setNoModelOrTint(particle);
    // The corners carry the sprite's own texture coordinates: no material offset or scale applies.
    const Vec2 noOffset(0.0f), wholeScale(1.0f);
    glUniform2fv(particle.uniform("u_uvOffset"), 1, &noOffset[0]);
    glUniform2fv(particle.uniform("u_uvScale"), 1, &wholeScale[0]);
    glDepthMask(GL_FALSE);
    glActiveTexture(GL_TEXTURE0);
    for (const ParticleBatch& batch : batches) {
        glBindTexture(GL_TEXTURE_2D, textures.get(batch.texture, frame));
        stream.draw(GL_TRIANGLES, batch.vertices);
    }
    glDepthMask(GL_TRUE);
}

void GlRenderer::State::drawLines(const std::vector<WorldLine>& lines) {
    if (lines.empty()) return;
    std::vector<SceneVertex> vertices;
    vertices.reserve(lines.size() * 2);
    for (const WorldLine& line : lines) {
        for (const Vec3& p : {line.from, line.to})
            vertices.push_back({p, Vec3(0.0f, 1.0f, 0.0f), Vec2(0.0f), line.colour});
    }
    setNoModelOrTint(use(gl_shaders::kUnlit));
    stream.draw(GL_LINES, vertices);
}

// In clip space already, over the whole screen.
void GlRenderer::State::drawScreenBackdrop(const std::vector<SceneVertex>& triangles) {
    if (triangles.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    GlProgram& unlit = use(gl_shaders::kUnlit);
    setNoModelOrTint(unlit);
    const Mat4 clipSpace(1.0f);
    glUniformMatrix4fv(unlit.uniform("u_viewProjection"), 1, GL_FALSE, &clipSpace[0][0]);
    stream.draw(GL_TRIANGLES, triangles);
}

void GlRenderer::State::drawFlash(Vec4 flash, int width, int height) {
    if (flash.w <= 0.0f) return;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    quads.begin(interface, width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    quads.quad(textures.get(nullptr, frame), false, {Vec2(0.0f), Vec2(0.0f, h), Vec2(w, h), Vec2(w, 0.0f)},
               {Vec2(0.0f), Vec2(0.0f, 1.0f), Vec2(1.0f), Vec2(1.0f, 0.0f)}, flash);
    quads.flush();
}

void GlRenderer::State::drawInterface(const InterfaceDrawList& list, int width, int height) {
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    quads.begin(interface, width, height);
    for (const InterfaceItem& item : list.items()) {
        if (const auto* triangles = std::get_if<InterfaceTriangles>(&item)) {
            quads.triangles(textures.get(triangles->texture, frame), triangles->vertices);
        } else {
            text.draw(std::get<TextRun>(item), quads, frame);
        }
    }
    quads.flush();
}

}  // namespace ef
