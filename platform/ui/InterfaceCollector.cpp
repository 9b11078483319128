/*
 * Turns the world's interface into one flat list of textured triangles and text runs, in the order
 * they must be painted. Each canvas is refreshed first, because the rectangles and matrices read
 * afterwards depend on its layout; then its live rect transforms are gathered parents first, and
 * each adds its image and then its label. Immediate-mode commands are appended last, so they land
 * over the canvases. Everything enters the list as screen pixels counted from the bottom left,
 * whatever space it started in.
 */
#include "platform/ui/InterfaceCollector.h"

#include <cmath>

#include "platform/core/Entity.h"
#include "platform/core/FloatMath.h"
#include "platform/core/World.h"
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

constexpr int kRadialSegments = 64;  // segments of a full radial fill
constexpr int kOutlineCopies = 8;    // an outline is the text copied this many ways round

Vec2 lerp2(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}

// Appends in pre-order, so a parent is painted before its children. An inactive entity cuts off
// its whole subtree, while a disabled component only leaves out its own entry and the walk still
// goes down to the children.
template <class T>
void collectInSubtree(Entity& entity, std::vector<T*>& out) {
    if (!entity.activeInHierarchy()) return;
    if (T* found = entity.getComponent<T>(); found && found->isActiveAndEnabled()) out.push_back(found);
    for (int i = 0; i < entity.childCount(); ++i) collectInSubtree(*entity.child(i), out);
}

// Needs a sprite with a texture, which the caller checks, and must run after the rect's
// screenCorners() so that the matrix read below is current.
void addSliced(const Image& image, RectTransform& rect, Vec4 colour, InterfaceDrawList& list) {
    const Texture& pixels = *image.sprite->texture();
    // Borders are in pixels but slices are cut in coordinates of the whole texture, so they are
    // divided by the texture's size: 16 pixels of a 64-pixel-wide texture give 0.25.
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
        // Positions run upwards and texture coordinates downwards, so the bottom corners take u.y
        // + u.height.
        list.addQuad(image.sprite->texture(),
                     {screen(p.x, p.y), screen(p.x, p.y + p.height), screen(p.x + p.width, p.y + p.height),
                      screen(p.x + p.width, p.y)},
                     {Vec2(u.x, u.y + u.height), Vec2(u.x, u.y), Vec2(u.x + u.width, u.y),
                      Vec2(u.x + u.width, u.y + u.height)},
                     colour);
    }
}

// Radial: clockwise from the top, as a fan from the centre to points on the rectangle's edge.
void addRadial(const std::shared_ptr<Texture>& texture, const std::array<Vec2, 4>& c,
               const std::array<Vec2, 4>& uv, float fill, Vec4 colour, InterfaceDrawList& list) {
    // Maps an angle to a point on the quad's edge: 0 gives d = (0, 1), the middle of the top edge,
    // and 45 degrees gives (1, 1), the top-right corner. Sine and cosine are never both 0, so the
    // divisor is not 0. Corners and texture coordinates share the mapping, which keeps the picture
    // in place as the fill grows.
    const auto at = [&](const std::array<Vec2, 4>& q, float angle) {
        Vec2 d{math::sin(angle), math::cos(angle)};
        d /= std::max(std::abs(d.x), std::abs(d.y));  // onto the square's edge
        const Vec2 u = (d.x + 1.0f) * 0.5f * Vec2(1.0f), v = (d.y + 1.0f) * 0.5f * Vec2(1.0f);
        const Vec2 bottom = lerp2(q[0], q[3], u.x), top = lerp2(q[1], q[2], u.x);
        return lerp2(bottom, top, v.x);
    };
    const float end = fill * 2.0f * 3.14159265f;
    // A quarter fill takes 16 segments, and a fill of 0.01 still gets one.
    const int segments = std::max(1, static_cast<int>(std::ceil(fill * kRadialSegments)));
    const Vec2 centre = (c[0] + c[2]) * 0.5f, centreUv = (uv[0] + uv[2]) * 0.5f;
    for (int i = 0; i < segments; ++i) {
        const float a0 = end * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = end * static_cast<float>(i + 1) / static_cast<float>(segments);
        list.addTriangle(texture, {centre, at(c, a0), at(c, a1)}, {centreUv, at(uv, a0), at(uv, a1)}, colour);
    }
}

void addImmediate(const ImmediateDraw& draw, int screenHeight, InterfaceDrawList& list) {
    // Only positions are flipped (at height 1080, y = 0 becomes 1080); the texture coordinates
    // already count from the top in both spaces.
    const auto flip = [screenHeight](Vec2 p) { return Vec2(p.x, static_cast<float>(screenHeight) - p.y); };
    for (const DrawCommand& command : draw.commands()) {
        const Rect& uv = command.uv;
        // Corners: top-left, top-right, bottom-right, bottom-left in drawing space (y down).
        list.addQuad(command.texture,
                     {flip(command.corners[0]), flip(command.corners[1]), flip(command.corners[2]),
                      flip(command.corners[3])},
                     {Vec2(uv.x, uv.y), Vec2(uv.x + uv.width, uv.y), Vec2(uv.x + uv.width, uv.y + uv.height),
                      Vec2(uv.x, uv.y + uv.height)},
                     command.tint);
    }
}

// The image's triangles over its rectangle: the whole sprite, the part its fill amount shows, or its nine
// slices.
void addImage(const Image& image, RectTransform& rect, InterfaceDrawList& list) {
    const std::array<Vec3, 4> c3 = rect.screenCorners();  // bottom-left, top-left, top-right, bottom-right
    const std::array<Vec2, 4> c = {Vec2(c3[0]), Vec2(c3[1]), Vec2(c3[2]), Vec2(c3[3])};
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    std::shared_ptr<Texture> texture;
    // Without a sprite or its texture the pointer stays null, which the list draws as white,
    // leaving the plain colour.
    if (image.sprite && image.sprite->texture()) {
        uvRect = image.sprite->uvRect();
        texture = image.sprite->texture();
    }
    const Vec4 colour = drawnDisabled(image.entity()) ? disabledColour(image.colour) : image.colour;
    // A sliced image without a texture falls through to the plain quad, as addSliced dereferences
    // both sprite and texture.
    if (image.imageType == ImageType::Sliced && texture) {
        addSliced(image, rect, colour, list);
        return;
    }
    // Texture coordinates of the corners; sprite rectangles run from the texture's top-left.
    const std::array<Vec2, 4> uv = {Vec2(uvRect.x, uvRect.y + uvRect.height), Vec2(uvRect.x, uvRect.y),
                                    Vec2(uvRect.x + uvRect.width, uvRect.y),
                                    Vec2(uvRect.x + uvRect.width, uvRect.y + uvRect.height)};
    const float fill = image.imageType == ImageType::Filled ? image.fillAmount() : 1.0f;
    if (fill <= 0.0f) return;
    // A full image is the same quad for any fill method, since lerping by 1 gives the far corners.
    // Positions and texture coordinates are cut by the same fraction, so the sprite is cropped,
    // not squeezed: a 200-pixel bar at 0.25 shows its left 50 pixels with the left quarter of the
    // sprite.
    if (fill >= 1.0f || image.fillMethod == FillMethod::Horizontal) {
        list.addQuad(texture, {c[0], c[1], lerp2(c[1], c[2], fill), lerp2(c[0], c[3], fill)},
                     {uv[0], uv[1], lerp2(uv[1], uv[2], fill), lerp2(uv[0], uv[3], fill)}, colour);
        return;
    }
    if (image.fillMethod == FillMethod::Vertical) {
        list.addQuad(texture, {c[0], lerp2(c[0], c[1], fill), lerp2(c[3], c[2], fill), c[3]},
                     {uv[0], lerp2(uv[0], uv[1], fill), lerp2(uv[3], uv[2], fill), uv[3]}, colour);
        return;
    }
    addRadial(texture, c, uv, fill, colour, list);
}

// The label as a text run in its face of `fonts`, with its shadow and outline as passes before it.
void addText(const Text& text, RectTransform& rect, FontLibrary& fonts, InterfaceDrawList& list) {
    if (text.text.empty()) return;
    std::shared_ptr<const FontFace> face = fonts.face(text.font);
    // No run is added without a face, which keeps the list's promise that a run's face is set.
    if (!face) return;
    TextRun run;
    run.face = std::move(face);
    run.text = text.text;
    run.box = rect.screenRect();
    // Pixels per canvas unit here: the canvas's scale and any scale of the label (a pulse grows its text).
    const float scale = rect.entity().transform().lossyScale().y;
    run.lineHeight = static_cast<float>(text.fontSize) * scale;
    run.alignment = text.alignment;
    const bool greyed = drawnDisabled(text.entity());
    const auto tint = [greyed](Vec4 c) { return greyed ? disabledColour(c) : c; };
    // Shadow, then the outline as copies all the way round, then the text itself.
    if (text.shadowColour.w > 0.0f)
        run.passes.push_back({text.shadowOffset * scale, tint(text.shadowColour)});
    if (text.outlineColour.w > 0.0f && text.outlineWidth > 0.0f) {
        const float r = text.outlineWidth * scale;
        for (int k = 0; k < kOutlineCopies; ++k) {
            // Steps of 0.785398 radians are 45 degrees, so eight copies close the circle; the step
            // must change along with kOutlineCopies.
            const float angle = static_cast<float>(k) * 0.785398f;
            run.passes.push_back({Vec2(math::cos(angle), math::sin(angle)) * r, tint(text.outlineColour)});
        }
    }
    run.passes.push_back({Vec2(0.0f), tint(text.colour)});
    list.addText(std::move(run));
}

void addCanvases(World& world, InterfaceDrawList& list) {
    FontLibrary& fonts = world.module<FontLibrary>();
    for (Canvas* canvas : world.module<CanvasList>().inDrawOrder()) {
        canvas->refresh();
        std::vector<RectTransform*> elements;
        collectInSubtree(canvas->entity(), elements);
        // Elements are found by their rect transform, so an image or label on an entity whose rect
        // transform is disabled is not drawn.
        for (RectTransform* rect : elements) {
            Entity& e = rect->entity();
            if (const Image* image = e.getComponent<Image>(); image && image->isActiveAndEnabled())
                addImage(*image, *rect, list);
            if (const Text* text = e.getComponent<Text>(); text && text->isActiveAndEnabled())
                addText(*text, *rect, fonts, list);
        }
    }
}

}  // namespace

InterfaceDrawList collectInterface(World& world, int screenHeight) {
    InterfaceDrawList list;
    addCanvases(world, list);
    if (const ImmediateGui* gui = world.findModule<ImmediateGui>())
        addImmediate(gui->draw(), screenHeight, list);
    return list;
}

}  // namespace ef
