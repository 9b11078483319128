#include "platform/backends/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/backends/gl/GlFont.h"
#include "platform/backends/gl/GlMeshCache.h"
#include "platform/backends/gl/GlParticleBatch.h"
#include "platform/backends/gl/GlProgram.h"
#include "platform/backends/gl/GlQuadBatch.h"
#include "platform/backends/gl/GlShaders.h"
#include "platform/backends/gl/GlTextureCache.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Backdrop.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraShake.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderScene.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneLight.h"
#include "platform/render/ScreenFlash.h"
#include "platform/render/Silhouette.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasList.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/NineSlice.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ef {

namespace {

constexpr Vec4 kNoCameraColour{0.08f, 0.08f, 0.1f, 1.0f};
constexpr std::uint64_t kCacheFrames = 300;   // GPU copies unused for this many frames are freed
constexpr float kShadowLift = 0.02f;          // metres above the object's lowest point
constexpr float kFlatRatio = 0.15f;           // objects flatter than this (height / width) cast no blob
constexpr float kLargestShadowCaster = 6.0f;  // metres across; bigger things are scenery, not actors
constexpr int kRadialSegments = 64;           // segments of a full radial fill
constexpr float kShortestTile = 0.01f;        // metres: a tile size at or below zero draws as this
constexpr int kBackdropRows = 24;             // bands of the backdrop's strip, top to bottom of the view

gl_shaders::SceneMode modeOf(const Material& material) {
    if (material.hasInt("_HeightsLength") || material.hasFloatArray("_Heights"))
        return gl_shaders::kHeightBand;
    if (material.hasFloat("_TileSize")) return gl_shaders::kWorldTiled;
    if (material.hasFloat("_CutOff")) return gl_shaders::kToolGlow;
    return gl_shaders::kStandard;
}

template <class T>
void collectInSubtree(Entity& entity, std::vector<T*>& out) {
    if (!entity.activeInHierarchy()) return;
    if (T* found = entity.getComponent<T>(); found && found->isActiveAndEnabled()) out.push_back(found);
    for (int i = 0; i < entity.childCount(); ++i) collectInSubtree(*entity.child(i), out);
}

Vec2 lerp2(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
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

// A label laid out: kept while its text, font and size stay the same, so that labels are laid out when
// they change, not every frame.
struct TextLayout {
    std::string text;
    const GlFont* font = nullptr;
    float lineHeight = 0.0f;
    std::vector<GlFont::Quad> glyphs;
    std::vector<float> widths;
    std::vector<std::size_t> starts;
    std::uint64_t usedFrame = 0;
};

}  // namespace

struct GlRenderer::State {
    std::array<GlProgram, gl_shaders::kSceneModeCount> scenes;  // one program per scene mode
    GlProgram* current = nullptr;                               // the scene program in use
    std::array<SceneUniforms, gl_shaders::kSceneModeCount> at;  // of each of `scenes`
    GlProgram interface;
    GlParticleBatch particles;
    GlMeshCache meshes;
    GlTextureCache textures;
    GlQuadBatch quads;
    std::map<const FontFace*, std::unique_ptr<GlFont>> fonts;  // baked on first use
    std::unordered_map<const Text*, TextLayout> layouts;
    std::shared_ptr<Mesh> shadowQuad = Mesh::plane(1.0f, 1.0f, 1);
    std::uint64_t frame = 0;
    std::vector<WorldLine> lines;
    GLuint lineArray = 0;
    GLuint lineBuffer = 0;
    GLuint skyArray = 0;
    GLuint skyBuffer = 0;

    ~State() {
        for (const GLuint array : {lineArray, skyArray}) {
            if (array) glDeleteVertexArrays(1, &array);
        }
        for (const GLuint buffer : {lineBuffer, skyBuffer}) {
            if (buffer) glDeleteBuffers(1, &buffer);
        }
    }
    // The program of `mode`, made the one in use.
    GlProgram& use(gl_shaders::SceneMode mode);
    void drawLines();

    void drawIntoTargets(World& world, int width, int height);
    // Draws what `camera` sees into the bound framebuffer of `width` × `height` pixels.
    void drawScene(World& world, Camera& camera, int width, int height);
    void setFrameUniforms(const Mat4& viewProjection, const SceneLight* light, Vec3 eye);
    void drawBackdrop(const Backdrop& sky, const Mat4& viewProjection, Vec3 eye);
    void drawFlash(const ScreenFlash* flash, int width, int height);
    void drawMesh(const Mesh& mesh, const Mat4& model, const Material* material);
    // `viewport` is the camera's (x, y, width, height in framebuffer pixels); `viewProjection` its matrix.
    void drawSilhouettes(const RenderScene& live, const std::vector<Renderer*>& visible,
                         const Mat4& viewProjection, const glm::ivec4& viewport);
    void drawBlobShadows(const std::vector<Renderer*>& renderers);
    void drawCanvases(World& world, int width, int height);
    void drawImage(Image& image, RectTransform& rect);
    void drawSliced(Image& image, RectTransform& rect, GLuint texture, Vec4 colour);
    GlFont* fontFor(FontLibrary& library, const std::string& name);
    void drawText(Text& text, RectTransform& rect);
    const TextLayout& layoutOf(const Text& text, const GlFont& font, float lineHeight);
    void evictLayouts();
    void drawImmediate(World& world, int height);
};

GlRenderer::GlRenderer() : state_(std::make_unique<State>()) {}
GlRenderer::~GlRenderer() = default;

Result<> GlRenderer::initialise() {
    for (int mode = 0; mode < gl_shaders::kSceneModeCount; ++mode) {
        const auto m = static_cast<gl_shaders::SceneMode>(mode);
        const std::string vertex = gl_shaders::sceneSource(gl_shaders::kSceneVertex, m);
        const std::string fragment = gl_shaders::sceneSource(gl_shaders::kSceneFragment, m);
        GlProgram& program = state_->scenes[static_cast<std::size_t>(mode)];
        if (Result<> built =
                program.build("scene mode " + std::to_string(mode), vertex.c_str(), fragment.c_str());
            !built)
            return built;
        state_->at[static_cast<std::size_t>(mode)] = SceneUniforms(program);
    }
    return state_->interface.build("interface", gl_shaders::kInterfaceVertex, gl_shaders::kInterfaceFragment);
}

void GlRenderer::render(World& world, int width, int height) {
    State& s = *state_;
    ++s.frame;
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(kNoCameraColour.x, kNoCameraColour.y, kNoCameraColour.z, kNoCameraColour.w);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    s.drawIntoTargets(world, width, height);
    if (Camera* camera = Camera::main(world)) {
        s.drawScene(world, *camera, width, height);
        s.drawFlash(camera->entity().getComponent<ScreenFlash>(), width, height);
    }
    s.drawCanvases(world, width, height);
    s.drawImmediate(world, height);
    s.meshes.evictUnused(s.frame, kCacheFrames);
    s.textures.evictUnused(s.frame, kCacheFrames);
    s.evictLayouts();
}

// Cameras with a target texture draw first, so that what they drew shows in this frame's images.
void GlRenderer::State::drawIntoTargets(World& world, int width, int height) {
    const RenderScene* cameras = world.findModule<RenderScene>();
    if (!cameras) return;
    GLint screen = 0;  // the framebuffer the frame itself goes to
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screen);
    for (Camera* camera : cameras->camerasInDrawOrder()) {
        if (!camera->isActiveAndEnabled() || !camera->targetTexture) continue;
        glBindFramebuffer(GL_FRAMEBUFFER, textures.framebuffer(camera->targetTexture, frame));
        drawScene(world, *camera, camera->targetTexture->width(), camera->targetTexture->height());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screen));
    glViewport(0, 0, width, height);
}

void GlRenderer::State::drawScene(World& world, Camera& camera, int width, int height) {
    const Rect pixels = camera.pixelRect();
    const auto w = static_cast<GLsizei>(pixels.width), h = static_cast<GLsizei>(pixels.height);
    if (w <= 0 || h <= 0) return;
    // A target texture keeps its rows from the top down like every other texture, while GL fills a
    // framebuffer from the bottom up: drawn upside down, it reads the right way round.
    const bool intoTexture = camera.targetTexture != nullptr;
    const auto x = static_cast<GLint>(pixels.x);
    const auto y =
        static_cast<GLint>(intoTexture ? static_cast<float>(height) - pixels.y - pixels.height : pixels.y);
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    const RenderScene& live = world.module<RenderScene>();
    // A camera drawing into a texture shows its subject on its own background, not the arena's sky.
    const Backdrop* backdrop = intoTexture ? nullptr : live.backdrop();
    const Vec4 sky = backdrop ? backdrop->horizonColour : camera.backgroundColour;
    glClearColor(sky.x, sky.y, sky.z, sky.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // The camera looks along +z in a left-handed world; GL's clip space is right-handed, which the
    // projection accounts for, so front faces keep their winding. A shake moves the eye in camera space
    // for the picture only.
    const CameraShake* shake = camera.entity().getComponent<CameraShake>();
    const Vec3 shakeOffset = shake ? shake->offset() : Vec3(0.0f);
    const Mat4 view = glm::translate(Mat4(1.0f), -shakeOffset) * camera.viewMatrix();
    const Mat4 flip = glm::scale(Mat4(1.0f), Vec3(1.0f, intoTexture ? -1.0f : 1.0f, 1.0f));
    const Mat4 viewProjection = flip * camera.projectionMatrix() * view;
    const Vec3 eye = camera.transform().position() + camera.transform().rotation() * shakeOffset;
    setFrameUniforms(viewProjection, live.light(), eye);
    glEnable(GL_DEPTH_TEST);
    // Strictly nearer only: where floor pieces overlap in one plane, the first one drawn is the one shaded.
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);  // imported art does not agree on winding; two-sided is the safe choice
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    const auto planes = camera.frustumPlanes();
    std::vector<Renderer*> visible;
    for (const Ref<Renderer>& ref : live.renderers()) {
        Renderer* renderer = ref.get();
        if (!renderer || !renderer->isActiveAndEnabled() || !renderer->drawnMesh()) continue;
        if (!Camera::testBoxAgainstPlanes(planes, renderer->worldBounds())) continue;
        visible.push_back(renderer);
    }
    // Opaque first, then translucent far to near. Among the opaque, the world-tiled surfaces (the floors)
    // come last: what stands on them hides their pixels before they are shaded.
    const auto translucent = [](Renderer* r) {
        const auto m = r->sharedMaterial();
        return m && m->colour.w < 0.999f;
    };
    const auto floorLike = [](Renderer* r) {
        const auto m = r->sharedMaterial();
        return m && modeOf(*m) == gl_shaders::kWorldTiled;
    };
    std::stable_partition(visible.begin(), visible.end(), [&](Renderer* r) { return !translucent(r); });
    const auto firstTranslucent = std::find_if(visible.begin(), visible.end(), translucent);
    std::stable_partition(visible.begin(), firstTranslucent, [&](Renderer* r) { return !floorLike(r); });
    // Last among the opaque, the renderers a silhouette keeps in sight: everything that may hide them is
    // in the depth buffer when their silhouettes are drawn, and they then cover their own where in view.
    std::vector<Renderer*> kept;
    for (const Ref<Silhouette>& silhouette : live.silhouettes()) {
        if (silhouette && silhouette->isActiveAndEnabled()) silhouette->collectRenderers(kept);
    }
    const auto isKept = [&kept](Renderer* r) { return std::find(kept.begin(), kept.end(), r) != kept.end(); };
    const auto firstKept = kept.empty() ? firstTranslucent
                                        : std::stable_partition(visible.begin(), firstTranslucent,
                                                                [&](Renderer* r) { return !isKept(r); });
    // Distances measured once each, not in every comparison.
    std::vector<std::pair<float, Renderer*>> byDistance;
    for (auto it = firstTranslucent; it != visible.end(); ++it) {
        byDistance.emplace_back(glm::length((*it)->worldBounds().center - eye), *it);
    }
    std::sort(byDistance.begin(), byDistance.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < byDistance.size(); ++i) {
        *(firstTranslucent + static_cast<std::ptrdiff_t>(i)) = byDistance[i].second;
    }
    const auto drawRenderers = [&](auto from, auto to) {
        for (auto it = from; it != to; ++it) {
            const auto material = (*it)->sharedMaterial();
            drawMesh(*(*it)->drawnMesh(), (*it)->transform().localToWorldMatrix(), material.get());
        }
    };
    drawRenderers(visible.begin(), firstKept);
    if (firstKept != firstTranslucent) {
        drawSilhouettes(live, std::vector<Renderer*>(firstKept, firstTranslucent), viewProjection,
                        glm::ivec4(x, y, w, h));
        drawRenderers(firstKept, firstTranslucent);
    }
    // The backdrop fills only what the opaque scene left empty (it sits at the far plane).
    if (backdrop) drawBackdrop(*backdrop, viewProjection, eye);
    drawRenderers(firstTranslucent, visible.end());
    drawBlobShadows(visible);
    if (const ParticleSystem* system = world.findModule<ParticleSystem>())
        particles.draw(*system, camera.transform().rotation(), use(gl_shaders::kParticle), textures, frame);
    drawLines();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
}

GlProgram& GlRenderer::State::use(gl_shaders::SceneMode mode) {
    GlProgram& program = scenes[static_cast<std::size_t>(mode)];
    if (current != &program) {
        program.use();
        current = &program;
    }
    return program;
}

void GlRenderer::State::setFrameUniforms(const Mat4& viewProjection, const SceneLight* light, Vec3 eye) {
    const Vec3 towards = light ? light->towardsLight() : SceneLight::towards(kDaylightDirection);
    const Vec3 sun(light ? light->colour : kDaylightSun);
    const Vec3 skyFill(light ? light->skyAmbient : kDaylightSky);
    const Vec3 groundFill(light ? light->groundAmbient : kDaylightGround);
    for (GlProgram& program : scenes) {
        program.use();
        glUniformMatrix4fv(program.uniform("u_viewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
        glUniform3fv(program.uniform("u_towardsLight"), 1, &towards[0]);
        glUniform3fv(program.uniform("u_lightColour"), 1, &sun[0]);
        glUniform3fv(program.uniform("u_skyAmbient"), 1, &skyFill[0]);
        glUniform3fv(program.uniform("u_groundAmbient"), 1, &groundFill[0]);
        glUniform3fv(program.uniform("u_eye"), 1, &eye[0]);
        glUniform1i(program.uniform("u_mainTexture"), 0);
        glUniform1i(program.uniform("u_sideTexture"), 1);
    }
    current = nullptr;
}

// The backdrop as a screen-high strip at the far plane, drawn after the opaque scene so that only what it
// left empty is filled: its colours are worked out per vertex, from the ray through each, and blended
// down the strip, which costs the software renderer far less than a per-pixel gradient.
void GlRenderer::State::drawBackdrop(const Backdrop& sky, const Mat4& viewProjection, Vec3 eye) {
    const Mat4 toWorld = glm::inverse(viewProjection);
    std::vector<float> data;
    data.reserve(static_cast<std::size_t>(kBackdropRows + 1) * 2 * kFloatsPerVertex);
    for (int row = 0; row <= kBackdropRows; ++row) {
        const float y = -1.0f + 2.0f * static_cast<float>(row) / static_cast<float>(kBackdropRows);
        for (const float x : {-1.0f, 1.0f}) {
            const Vec4 far = toWorld * Vec4(x, y, 1.0f, 1.0f);
            const Vec4 c = sky.colourAlong(Vec3(far) / far.w - eye);
            const float v[kFloatsPerVertex] = {x,    y,    1.0f, 0.0f, 0.0f, -1.0f,
                                               0.0f, 0.0f, c.x,  c.y,  c.z,  1.0f};
            data.insert(data.end(), v, v + kFloatsPerVertex);
        }
    }
    if (!skyArray) {
        glGenVertexArrays(1, &skyArray);
        glGenBuffers(1, &skyBuffer);
        glBindVertexArray(skyArray);
        glBindBuffer(GL_ARRAY_BUFFER, skyBuffer);
        describeVertexLayout();
    }
    GlProgram& unlit = use(gl_shaders::kUnlit);
    const Mat4 identity(1.0f);
    const Vec4 white(1.0f);
    glUniformMatrix4fv(unlit.uniform("u_viewProjection"), 1, GL_FALSE,
                       &identity[0][0]);  // already clip space
    glUniformMatrix4fv(unlit.uniform("u_model"), 1, GL_FALSE, &identity[0][0]);
    glUniform4fv(unlit.uniform("u_colour"), 1, &white[0]);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);  // at the far plane, where nothing was drawn
    glBindVertexArray(skyArray);
    glBindBuffer(GL_ARRAY_BUFFER, skyBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(data.size() / kFloatsPerVertex));
    glBindVertexArray(0);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glUniformMatrix4fv(unlit.uniform("u_viewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
}

void GlRenderer::State::drawFlash(const ScreenFlash* flash, int width, int height) {
    if (!flash || flash->opacity() <= 0.0f) return;
    const float opacity = flash->opacity();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    quads.begin(interface, width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    quads.quad(textures.get(nullptr, frame), false, {Vec2(0.0f), Vec2(0.0f, h), Vec2(w, h), Vec2(w, 0.0f)},
               {Vec2(0.0f), Vec2(0.0f, 1.0f), Vec2(1.0f), Vec2(1.0f, 0.0f)},
               Vec4(Vec3(flash->colour), opacity));
    quads.flush();
}

void GlRenderer::State::drawMesh(const Mesh& mesh, const Mat4& model, const Material* material) {
    if (mesh.indices().empty()) return;
    static const Material kPlain;
    const Material& m = material ? *material : kPlain;
    const gl_shaders::SceneMode mode = modeOf(m);
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
    use(mode);
    const SceneUniforms& u = at[static_cast<std::size_t>(mode)];
    glUniformMatrix4fv(u.model, 1, GL_FALSE, &model[0][0]);
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
    glUniform4fv(u.colour, 1, &m.colour[0]);
    glUniform2fv(u.uvOffset, 1, &m.mainTextureOffset[0]);
    glUniform2fv(u.uvScale, 1, &m.mainTextureScale[0]);
    if (mode == gl_shaders::kToolGlow) glUniform1f(u.cutOff, m.getFloat("_CutOff"));
    if (mode == gl_shaders::kWorldTiled) {
        const float side =
            m.hasFloat("_SideTileSize") ? m.getFloat("_SideTileSize") : m.getFloat("_TileSize");
        glUniform1f(u.tileSize, std::max(m.getFloat("_TileSize"), kShortestTile));
        glUniform1f(u.sideTileSize, std::max(side, kShortestTile));
        glUniform1f(u.topLip, m.getFloat("_TopLip"));
        const auto sideTexture = m.hasTexture("_SideTex") ? m.getTexture("_SideTex") : m.mainTexture;
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, textures.get(sideTexture, frame));
    }
    if (mode == gl_shaders::kHeightBand) {
        const std::vector<float>& heights = m.getFloatArray("_Heights");
        const std::vector<Vec4>& colours = m.getVectorArray("_HeightsColors");
        const int count = std::clamp(std::min({m.getInt("_HeightsLength"), static_cast<int>(heights.size()),
                                               static_cast<int>(colours.size())}),
                                     0, gl_shaders::kMaxHeightBands);
        glUniform1i(u.bandCount, count);
        if (count > 0) {
            glUniform1fv(u.heights, count, heights.data());
            glUniform4fv(u.heightColours, count, &colours[0][0]);
        }
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures.get(m.mainTexture, frame));
    const GlMeshCache::Entry& gpu = meshes.get(mesh, frame);
    glBindVertexArray(gpu.vertexArray);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

// Where a Silhouette's renderers lie behind what is already drawn, their flat silhouette is blended over it.
// Each pixel takes one layer however many of their surfaces lie behind each other there: its alpha is first
// set to the silhouette's strength, each layer blends by that alpha and sets it to 0. Drawn before the
// renderers themselves, which then cover it wherever they are in view (their parts hidden only by each
// other never show). The alpha left behind is read by nothing: every later blend uses the source's.
namespace {

// The pixels (framebuffer, inside `viewport`) that `renderers` can cover: their boxes' corners projected,
// or the whole viewport when a box reaches behind the eye.
glm::ivec4 screenBox(const std::vector<Renderer*>& renderers, const Mat4& viewProjection,
                     const glm::ivec4& viewport) {
    Vec2 low(1.0f), high(-1.0f);
    for (const Renderer* renderer : renderers) {
        const Bounds b = renderer->worldBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 p(corner & 1 ? b.max().x : b.min().x, corner & 2 ? b.max().y : b.min().y,
                         corner & 4 ? b.max().z : b.min().z);
            const Vec4 clip = viewProjection * Vec4(p, 1.0f);
            if (clip.w <= 1e-4f) return viewport;
            low = glm::min(low, Vec2(clip) / clip.w);
            high = glm::max(high, Vec2(clip) / clip.w);
        }
    }
    low = glm::clamp(low, Vec2(-1.0f), Vec2(1.0f));
    high = glm::clamp(high, Vec2(-1.0f), Vec2(1.0f));
    const Vec2 origin(viewport.x, viewport.y), size(viewport.z, viewport.w);
    const glm::ivec2 from = glm::ivec2(glm::floor(origin + (low + 1.0f) * 0.5f * size));
    const glm::ivec2 to = glm::ivec2(glm::ceil(origin + (high + 1.0f) * 0.5f * size));
    return {from.x, from.y, std::max(0, to.x - from.x), std::max(0, to.y - from.y)};
}

}  // namespace

void GlRenderer::State::drawSilhouettes(const RenderScene& live, const std::vector<Renderer*>& visible,
                                        const Mat4& viewProjection, const glm::ivec4& viewport) {
    GlProgram& program = use(gl_shaders::kSilhouette);
    const SceneUniforms& u = at[gl_shaders::kSilhouette];
    const GLint clipBelow = program.uniform("u_clipBelow");
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_GREATER);
    for (const Ref<Silhouette>& silhouette : live.silhouettes()) {
        if (!silhouette || !silhouette->isActiveAndEnabled()) continue;
        std::vector<Renderer*> own;
        silhouette->collectRenderers(own);
        std::erase_if(own, [&visible](Renderer* r) {
            return std::find(visible.begin(), visible.end(), r) == visible.end();
        });
        if (own.empty()) continue;
        // Only the pixels it can cover need their alpha set: a whole-screen clear costs the software
        // renderer more than the silhouette itself.
        const glm::ivec4 box = screenBox(own, viewProjection, viewport);
        glScissor(box.x, box.y, box.z, box.w);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, std::clamp(silhouette->colour.w, 0.0f, 1.0f));
        glClear(GL_COLOR_BUFFER_BIT);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glBlendFuncSeparate(GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_ZERO, GL_ZERO);
        glUniform4fv(u.colour, 1, &silhouette->colour[0]);
        glUniform1f(clipBelow, silhouette->lowestShown());
        for (Renderer* renderer : own) {
            const Mesh& mesh = *renderer->drawnMesh();
            if (mesh.indices().empty()) continue;
            const Mat4 model = renderer->transform().localToWorldMatrix();
            const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
            glUniformMatrix4fv(u.model, 1, GL_FALSE, &model[0][0]);
            glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
            const GlMeshCache::Entry& gpu = meshes.get(mesh, frame);
            glBindVertexArray(gpu.vertexArray);
            glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        }
    }
    glBindVertexArray(0);
    glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

// A soft disc under every object of a character's size, at its lowest point: enough to place things on
// the ground without a shadow map.
void GlRenderer::State::drawBlobShadows(const std::vector<Renderer*>& renderers) {
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -1.0f);
    use(gl_shaders::kBlobShadow);
    const GLint modelAt = at[gl_shaders::kBlobShadow].model;
    const GlMeshCache::Entry& quad = meshes.get(*shadowQuad, frame);
    for (Renderer* renderer : renderers) {
        if (!renderer->castsShadow) continue;
        const Bounds b = renderer->worldBounds();
        const float across = 2.0f * std::max(b.extents.x, b.extents.z);
        if (across <= 0.0f || across > kLargestShadowCaster || 2.0f * b.extents.y < kFlatRatio * across)
            continue;
        const Vec3 foot{b.center.x, b.min().y + kShadowLift, b.center.z};
        const Mat4 model =
            glm::scale(glm::translate(Mat4(1.0f), foot), Vec3(across * 1.2f, 1.0f, across * 1.2f));
        glUniformMatrix4fv(modelAt, 1, GL_FALSE, &model[0][0]);
        glBindVertexArray(quad.vertexArray);
        glDrawElements(GL_TRIANGLES, quad.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
}

void GlRenderer::setWorldLines(std::vector<WorldLine> lines) {
    state_->lines = std::move(lines);
}

void GlRenderer::State::drawLines() {
    if (lines.empty()) return;
    std::vector<float> data;
    data.reserve(lines.size() * 24);
    for (const WorldLine& line : lines) {
        for (const Vec3& p : {line.from, line.to}) {
            const float v[12] = {p.x,  p.y,  p.z,           0.0f,          1.0f,          0.0f,
                                 0.0f, 0.0f, line.colour.x, line.colour.y, line.colour.z, line.colour.w};
            data.insert(data.end(), v, v + 12);
        }
    }
    if (!lineArray) {
        glGenVertexArrays(1, &lineArray);
        glGenBuffers(1, &lineBuffer);
        glBindVertexArray(lineArray);
        glBindBuffer(GL_ARRAY_BUFFER, lineBuffer);
        describeVertexLayout();
    }
    const Mat4 identity(1.0f);
    const Vec4 white(1.0f);
    GlProgram& scene = use(gl_shaders::kUnlit);
    glUniformMatrix4fv(scene.uniform("u_model"), 1, GL_FALSE, &identity[0][0]);
    glUniform4fv(scene.uniform("u_colour"), 1, &white[0]);
    glBindVertexArray(lineArray);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines.size() * 2));
    glBindVertexArray(0);
}

void GlRenderer::State::drawCanvases(World& world, int width, int height) {
    const std::vector<Canvas*> canvases = world.module<CanvasList>().inDrawOrder();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    quads.begin(interface, width, height);
    for (Canvas* canvas : canvases) {
        canvas->refresh();
        std::vector<RectTransform*> elements;
        collectInSubtree(canvas->entity(), elements);
        for (RectTransform* rect : elements) {
            Entity& e = rect->entity();
            if (Image* image = e.getComponent<Image>(); image && image->isActiveAndEnabled())
                drawImage(*image, *rect);
            if (Text* text = e.getComponent<Text>(); text && text->isActiveAndEnabled())
                drawText(*text, *rect);
        }
    }
    quads.flush();
}

void GlRenderer::State::drawImage(Image& image, RectTransform& rect) {
    const std::array<Vec3, 4> c3 = rect.screenCorners();  // bottom-left, top-left, top-right, bottom-right
    const std::array<Vec2, 4> c = {Vec2(c3[0]), Vec2(c3[1]), Vec2(c3[2]), Vec2(c3[3])};
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    GLuint texture = textures.get(nullptr, frame);
    if (image.sprite && image.sprite->texture()) {
        uvRect = image.sprite->uvRect();
        texture = textures.get(image.sprite->texture(), frame);
    }
    const Vec4 colour = drawnDisabled(image.entity()) ? disabledColour(image.colour) : image.colour;
    if (image.imageType == ImageType::Sliced && image.sprite && image.sprite->texture()) {
        drawSliced(image, rect, texture, colour);
        return;
    }
    // Texture coordinates of the corners; sprite rectangles run from the texture's top-left.
    const std::array<Vec2, 4> uv = {Vec2(uvRect.x, uvRect.y + uvRect.height), Vec2(uvRect.x, uvRect.y),
                                    Vec2(uvRect.x + uvRect.width, uvRect.y),
                                    Vec2(uvRect.x + uvRect.width, uvRect.y + uvRect.height)};
    const float fill = image.imageType == ImageType::Filled ? image.fillAmount() : 1.0f;
    if (fill <= 0.0f) return;
    if (fill >= 1.0f || image.fillMethod == FillMethod::Horizontal) {
        quads.quad(texture, false, {c[0], c[1], lerp2(c[1], c[2], fill), lerp2(c[0], c[3], fill)},
                   {uv[0], uv[1], lerp2(uv[1], uv[2], fill), lerp2(uv[0], uv[3], fill)}, colour);
        return;
    }
    if (image.fillMethod == FillMethod::Vertical) {
        quads.quad(texture, false, {c[0], lerp2(c[0], c[1], fill), lerp2(c[3], c[2], fill), c[3]},
                   {uv[0], lerp2(uv[0], uv[1], fill), lerp2(uv[3], uv[2], fill), uv[3]}, colour);
        return;
    }
    // Radial: clockwise from the top, as a fan from the centre to points on the rectangle's edge.
    const auto at = [&](const std::array<Vec2, 4>& q, float angle) {
        Vec2 d{std::sin(angle), std::cos(angle)};
        d /= std::max(std::abs(d.x), std::abs(d.y));  // onto the square's edge
        const Vec2 u = (d.x + 1.0f) * 0.5f * Vec2(1.0f), v = (d.y + 1.0f) * 0.5f * Vec2(1.0f);
        const Vec2 bottom = lerp2(q[0], q[3], u.x), top = lerp2(q[1], q[2], u.x);
        return lerp2(bottom, top, v.x);
    };
    const float end = fill * 2.0f * 3.14159265f;
    const int segments = std::max(1, static_cast<int>(std::ceil(fill * kRadialSegments)));
    const Vec2 centre = (c[0] + c[2]) * 0.5f, centreUv = (uv[0] + uv[2]) * 0.5f;
    for (int i = 0; i < segments; ++i) {
        const float a0 = end * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = end * static_cast<float>(i + 1) / static_cast<float>(segments);
        quads.triangle(texture, false, {centre, at(c, a0), at(c, a1)}, {centreUv, at(uv, a0), at(uv, a1)},
                       colour);
    }
}

void GlRenderer::State::drawSliced(Image& image, RectTransform& rect, GLuint texture, Vec4 colour) {
    const Texture& pixels = *image.sprite->texture();
    const Vec4 uvBorder =
        image.border / Vec4(static_cast<float>(pixels.width()), static_cast<float>(pixels.height()),
                            static_cast<float>(pixels.width()), static_cast<float>(pixels.height()));
    const Mat4 toScreen = rect.entity().transform().localToWorldMatrix();  // refreshed by screenCorners
    const auto screen = [&toScreen](float x, float y) { return Vec2(toScreen * Vec4(x, y, 0.0f, 1.0f)); };
    for (const SlicePiece& piece :
         nineSlice(rect.rect(), image.borderUnits(), image.sprite->uvRect(), uvBorder)) {
        const Rect& p = piece.position;
        const Rect& u = piece.uv;
        if (p.width <= 0.0f || p.height <= 0.0f) continue;
        quads.quad(texture, false,
                   {screen(p.x, p.y), screen(p.x, p.y + p.height), screen(p.x + p.width, p.y + p.height),
                    screen(p.x + p.width, p.y)},
                   {Vec2(u.x, u.y + u.height), Vec2(u.x, u.y), Vec2(u.x + u.width, u.y),
                    Vec2(u.x + u.width, u.y + u.height)},
                   colour);
    }
}

GlFont* GlRenderer::State::fontFor(FontLibrary& library, const std::string& name) {
    const std::shared_ptr<const FontFace> face = library.face(name);
    if (!face) return nullptr;
    std::unique_ptr<GlFont>& baked = fonts[face.get()];
    if (!baked) {
        baked = std::make_unique<GlFont>();
        if (const Result<> loaded = baked->load(face); !loaded) {
            log::warning(loaded.error().line());
            baked.reset();
            return nullptr;
        }
    }
    return baked.get();
}

void GlRenderer::State::drawText(Text& text, RectTransform& rect) {
    if (text.text.empty()) return;
    GlFont* font = fontFor(text.world().module<FontLibrary>(), text.font);
    if (!font) return;
    const Rect box = rect.screenRect();
    // Pixels per canvas unit here: the canvas's scale and any scale of the label (a pulse grows its text).
    const float scale = rect.entity().transform().lossyScale().y;
    const float lineHeight = static_cast<float>(text.fontSize) * scale;
    const TextLayout& laidOut = layoutOf(text, *font, lineHeight);
    const std::vector<GlFont::Quad>& glyphs = laidOut.glyphs;
    const std::vector<float>& widths = laidOut.widths;
    const std::vector<std::size_t>& starts = laidOut.starts;
    const int alignment = static_cast<int>(text.alignment);
    const int row = alignment / 3, column = alignment % 3;  // 0 upper/left, 1 middle/centre, 2 lower/right
    const float blockHeight = lineHeight * static_cast<float>(widths.size());
    const float ascent = font->face().ascentShare() * lineHeight;
    float firstBaseline = box.y + box.height - ascent;
    if (row == 1) firstBaseline = box.y + box.height * 0.5f + blockHeight * 0.5f - ascent;
    if (row == 2) firstBaseline = box.y + blockHeight - ascent;
    const bool greyed = drawnDisabled(text.entity());
    const auto tint = [greyed](Vec4 c) { return greyed ? disabledColour(c) : c; };
    // Shadow, then the outline as copies in eight directions, then the text itself.
    struct Pass {
        Vec2 offset;
        Vec4 colour;
    };
    std::vector<Pass> passes;
    if (text.shadowColour.w > 0.0f) passes.push_back({text.shadowOffset * scale, tint(text.shadowColour)});
    if (text.outlineColour.w > 0.0f && text.outlineWidth > 0.0f) {
        const float r = text.outlineWidth * scale;
        for (int k = 0; k < 8; ++k) {
            const float angle = static_cast<float>(k) * 0.785398f;
            passes.push_back({Vec2(std::cos(angle), std::sin(angle)) * r, tint(text.outlineColour)});
        }
    }
    passes.push_back({Vec2(0.0f), tint(text.colour)});
    for (const Pass& pass : passes) {
        for (std::size_t line = 0; line < widths.size(); ++line) {
            float left = box.x;
            if (column == 1) left = box.x + (box.width - widths[line]) * 0.5f;
            if (column == 2) left = box.x + box.width - widths[line];
            const std::size_t end = line + 1 < starts.size() ? starts[line + 1] : glyphs.size();
            const Vec2 origin =
                Vec2{left, firstBaseline} + pass.offset;  // layout baselines already step down
            for (std::size_t g = starts[line]; g < end; ++g) {
                const GlFont::Quad& q = glyphs[g];
                const Vec2 a = origin + q.min, b = origin + q.max;
                quads.quad(font->atlas(), true, {a, Vec2(a.x, b.y), b, Vec2(b.x, a.y)},
                           {q.uvMin, Vec2(q.uvMin.x, q.uvMax.y), q.uvMax, Vec2(q.uvMax.x, q.uvMin.y)},
                           pass.colour);
            }
        }
    }
}

void GlRenderer::State::drawImmediate(World& world, int height) {
    ImmediateGui* gui = world.findModule<ImmediateGui>();
    if (!gui || gui->draw().commands().empty()) return;
    const auto flip = [height](Vec2 p) { return Vec2(p.x, static_cast<float>(height) - p.y); };
    for (const DrawCommand& command : gui->draw().commands()) {
        const GLuint texture = textures.get(command.texture, frame);
        const Rect& uv = command.uv;
        // Corners: top-left, top-right, bottom-right, bottom-left in drawing space (y down).
        quads.quad(texture, false,
                   {flip(command.corners[0]), flip(command.corners[1]), flip(command.corners[2]),
                    flip(command.corners[3])},
                   {Vec2(uv.x, uv.y), Vec2(uv.x + uv.width, uv.y), Vec2(uv.x + uv.width, uv.y + uv.height),
                    Vec2(uv.x, uv.y + uv.height)},
                   command.tint);
    }
    quads.flush();
}

const TextLayout& GlRenderer::State::layoutOf(const Text& text, const GlFont& font, float lineHeight) {
    TextLayout& cached = layouts[&text];
    if (cached.usedFrame == 0 || cached.text != text.text || cached.font != &font ||
        cached.lineHeight != lineHeight) {
        cached.text = text.text;
        cached.font = &font;
        cached.lineHeight = lineHeight;
        cached.glyphs.clear();
        cached.widths.clear();
        cached.starts.clear();
        font.layout(cached.text, lineHeight, cached.glyphs, cached.widths, cached.starts);
    }
    cached.usedFrame = frame;
    return cached;
}

void GlRenderer::State::evictLayouts() {
    // A label not drawn for a while (hidden, or gone: its address may come back as another label, which
    // then finds a stale text and lays itself out anew).
    std::erase_if(layouts, [&](const auto& entry) { return entry.second.usedFrame + kCacheFrames < frame; });
}

}  // namespace ef
