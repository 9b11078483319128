#pragma once
// Image: draws a sprite (or a plain colour without one) over its rect transform. A filled image shows only
// the part given by its fill amount, which is always within 0..1. A sliced image frames its rectangle
// with the sprite's corners at their own size.

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

namespace ef {

enum class ImageType {
    Simple,  // the whole sprite, stretched over the rectangle
    Filled,  // the part given by fillAmount, along fillMethod
    Sliced,  // nine-sliced by `border`: corners keep their size, edges and centre stretch (NineSlice.h)
};

// How a filled image grows as its fill amount rises.
enum class FillMethod {
    Horizontal,  // from the left edge
    Vertical,    // from the bottom edge
    Radial360,   // clockwise around the centre, from the top
};

class Image : public ComponentOf<Image> {
public:
    static void describe(TypeBuilder<Image>& type);

    std::shared_ptr<Sprite> sprite;  // null: a plain rectangle of `colour`
    Vec4 colour{1.0f};               // tint, components 0..1
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool raycastTarget = true;   // whether it catches the pointer (and hides what is under it)
    Vec4 border{0.0f};           // Sliced: left, bottom, right, top borders, sprite pixels
    float pixelsPerUnit = 1.0f;  // Sliced: sprite pixels per canvas unit (2: borders drawn at half size)

    // The borders in canvas units.
    Vec4 borderUnits() const { return pixelsPerUnit > 0.0f ? border / pixelsPerUnit : border; }

    // The fill amount, 0..1.
    float fillAmount() const { return clampFill(fillAmount_); }
    // Stored clamped to 0..1 (NaN is stored as 0).
    void setFillAmount(float amount) { fillAmount_ = clampFill(amount); }

private:
    static float clampFill(float amount) { return !(amount > 0.0f) ? 0.0f : (amount > 1.0f ? 1.0f : amount); }

    float fillAmount_ = 1.0f;  // also written by scene files, hence clamped again when read
};

}  // namespace ef
