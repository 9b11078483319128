// The GL backend draws a frame's draw list the same in both of its dialects: a tiny world (a box before
// the camera, a sky, an interface panel with a label) drawn in an OpenGL 3.3 core context and in an
// OpenGL ES 3.0 context (the browser's WebGL 2 is ES 3.0) gives the same picture, and a picture of what
// was placed. And it culls the faces turned away from the eye, whichever way a pass or a model turns
// the winding over, unless the material is two-sided.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/gl/GlApi.h"
#include "platform/backends/gl/GlRenderTarget.h"
#include "platform/backends/gl/GlRenderer.h"
#include "platform/core/World.h"
#include "platform/render/Backdrop.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "tests/support/FailureText.h"

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

// An offscreen window with a current context of the asked profile, closed at the end of the scope.
class Context {
public:
    Context(int profile, int major, int minor) {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window_ = SDL_CreateWindow("gl test", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (context_) SDL_GL_MakeCurrent(window_, context_);
    }
    ~Context() {
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    bool open() const { return context_ != nullptr; }
    std::string version() const { return reinterpret_cast<const char*>(glGetString(GL_VERSION)); }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

// A box in front of a camera under a sky, and a red panel with a label in the lower left.
struct TinyWorld {
    ef::World world;

    TinyWorld() {
        ef::installUiModules(world);
        const auto fonts =
            world.module<ef::FontLibrary>().load(std::filesystem::path(EDGEFALL_BUILD_DATA_DIR) / "fonts");
        EXPECT_TRUE(fonts.ok()) << fonts.error().line();
        world.input().next().screenSize = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
        world.step();
        ef::Entity& eye = world.createEntity("camera");
        eye.setTag(ef::Camera::kMainCameraTag);
        eye.transform().setPosition({0, 0, -4});
        eye.addComponent<ef::Camera>();
        world.createEntity("sky").addComponent<ef::Backdrop>();
        ef::Entity& box = world.createEntity("box");
        box.transform().setEulerAngles({20, 30, 0});
        box.addComponent<ef::MeshFilter>().setSharedMesh(ef::Mesh::box());
        auto material = std::make_shared<ef::Material>();
        material->colour = {0.2f, 0.5f, 0.9f, 1.0f};
        box.addComponent<ef::MeshRenderer>().setSharedMaterial(material);
        ef::Entity& canvas = world.createEntity("canvas");
        canvas.addComponent<ef::Canvas>().referenceResolution = {kWidth, kHeight};
        ef::Entity& panel = world.createEntity("panel", &canvas);
        auto& rect = panel.addComponent<ef::RectTransform>();
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.pivot = {0, 0};
        rect.sizeDelta = {50, 24};
        panel.addComponent<ef::Image>().colour = {1, 0, 0, 1};
        auto& label = panel.addComponent<ef::Text>();
        label.text = "Go";
        label.fontSize = 18;
        label.colour = {1, 1, 1, 1};
    }
};

struct Drawn {
    std::string version;
    std::vector<std::uint8_t> pixels;  // RGBA, top row first
};

Drawn drawTinyWorld(int profile, int major, int minor) {
    Context context(profile, major, minor);
    if (!context.open()) return {};
    TinyWorld tiny;
    ef::GlRenderer renderer;
    EXPECT_EQ(eftest::failureOf(renderer.initialise()), "");
    ef::GlRenderTarget target;
    target.bind(kWidth, kHeight);
    renderer.draw(ef::collectDrawList(tiny.world, kWidth, kHeight));
    return {context.version(), target.readPixels()};
}

const std::uint8_t* pixelAt(const Drawn& drawn, int x, int yFromTop) {
    return &drawn.pixels[(static_cast<std::size_t>(yFromTop) * kWidth + x) * 4];
}

TEST(GlRenderer, BothDialectsDrawTheSamePictureOfTheDrawList) {
    const Drawn desktop = drawTinyWorld(SDL_GL_CONTEXT_PROFILE_CORE, 3, 3);
    const Drawn es = drawTinyWorld(SDL_GL_CONTEXT_PROFILE_ES, 3, 0);
    ASSERT_FALSE(desktop.pixels.empty()) << "no OpenGL 3.3 core context: " << SDL_GetError();
    ASSERT_FALSE(es.pixels.empty()) << "no OpenGL ES 3.0 context: " << SDL_GetError();
    EXPECT_EQ(es.version.rfind("OpenGL ES", 0), 0u) << es.version;
    // What was placed: the box's blue at the centre, the panel's red in the lower left, the sky's pale
    // blue in the upper corners.
    const std::uint8_t* centre = pixelAt(desktop, kWidth / 2, kHeight / 2);
    EXPECT_GT(centre[2], centre[0] + 40);
    const std::uint8_t* panel = pixelAt(desktop, 2, kHeight - 3);
    EXPECT_GT(panel[0], 200);
    EXPECT_LT(panel[1], 60);
    const std::uint8_t* sky = pixelAt(desktop, 2, 2);
    EXPECT_GT(sky[2], 200);
    // The label's white glyphs on the panel.
    int white = 0;
    for (int y = kHeight - 24; y < kHeight; ++y) {
        for (int x = 0; x < 50; ++x) white += pixelAt(desktop, x, y)[1] > 200 ? 1 : 0;
    }
    EXPECT_GT(white, 10);

    std::size_t differing = 0;
    int largest = 0;
    for (std::size_t i = 0; i < desktop.pixels.size(); ++i) {
        const int d = std::abs(int{desktop.pixels[i]} - int{es.pixels[i]});
        differing += d > 0 ? 1 : 0;
        largest = std::max(largest, d);
    }
    EXPECT_EQ(differing, 0u) << "largest channel difference " << largest;
}

// A red box 4 m across, a blue background, and the colour in the middle of the picture: the camera sits
// inside the box or 6 m in front of it, and draws either the screen or a texture that a full-screen image
// shows.
struct CullCase {
    const char* what;
    bool inside;
    bool twoSided;
    bool mirrored;     // the box's scale is -1 along x
    bool intoTexture;  // drawn upside down into a render target
};

std::array<std::uint8_t, 3> middleOf(const CullCase& c) {
    TinyWorld tiny;  // its own box sits at the origin, out of the way behind the cameras below
    ef::World& world = tiny.world;
    world.findByName("box")->setActive(false);
    world.findByName("panel")->setActive(false);
    world.findByName("sky")->setActive(false);
    ef::Entity& box = world.createEntity("red box");
    box.transform().setPosition({0, 0, c.inside ? 0.0f : 6.0f});
    if (c.mirrored) box.transform().setLocalScale({-1, 1, 1});
    box.addComponent<ef::MeshFilter>().setSharedMesh(ef::Mesh::box(ef::Vec3(4.0f)));
    auto material = std::make_shared<ef::Material>();
    material->colour = {1, 0, 0, 1};
    material->twoSided = c.twoSided;
    box.addComponent<ef::MeshRenderer>().setSharedMaterial(material);
    ef::Camera& main = *world.findByName("camera")->getComponent<ef::Camera>();
    main.entity().transform().setPosition({0, 0, 0});
    main.backgroundColour = {0, 0, 1, 1};
    if (c.intoTexture) {
        main.targetTexture = ef::Texture::renderTarget(kWidth, kHeight, "cull test");
        main.entity().setTag("");
        ef::Entity& shown = world.createEntity("shown", world.findByName("canvas"));
        auto& rect = shown.addComponent<ef::RectTransform>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        shown.addComponent<ef::Image>().sprite = ef::Sprite::whole(main.targetTexture);
    }
    ef::GlRenderer renderer;
    EXPECT_EQ(eftest::failureOf(renderer.initialise()), "");
    ef::GlRenderTarget target;
    target.bind(kWidth, kHeight);
    renderer.draw(ef::collectDrawList(world, kWidth, kHeight));
    const std::vector<std::uint8_t> pixels = target.readPixels();
    const std::uint8_t* middle = &pixels[(static_cast<std::size_t>(kHeight / 2) * kWidth + kWidth / 2) * 4];
    return {middle[0], middle[1], middle[2]};
}

TEST(GlRenderer, FacesTurnedAwayAreCulledUnlessTheMaterialIsTwoSided) {
    Context context(SDL_GL_CONTEXT_PROFILE_CORE, 3, 3);
    ASSERT_TRUE(context.open()) << SDL_GetError();
    const CullCase cases[] = {
        {"from outside", false, false, false, false},
        {"from inside", true, false, false, false},
        {"from inside, two-sided", true, true, false, false},
        {"mirrored, from outside", false, false, true, false},
        {"mirrored, from inside", true, false, true, false},
        {"into a texture, from outside", false, false, false, true},
        {"into a texture, from inside", true, false, false, true},
        {"into a texture, mirrored, from inside", true, false, true, true},
    };
    for (const CullCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto middle = middleOf(c);
        const bool boxSeen = !c.inside || c.twoSided;
        if (boxSeen) {
            EXPECT_GT(middle[0], middle[2] + 40) << "the box's red, not the background";
        } else {
            EXPECT_EQ(middle[0], 0);
            EXPECT_EQ(middle[2], 255) << "the background: the inside faces are turned away";
        }
    }
}

}  // namespace
