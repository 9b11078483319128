/*
 * Names the image's described fields; the fill amount is bound to the stored member itself, so a
 * value written that way does not pass through setFillAmount.
 */
#include "platform/ui/Image.h"

namespace ef {

void Image::describe(TypeBuilder<Image>& type) {
    type.name("Image");
    type.field("sprite", &Image::sprite);
    type.field("colour", &Image::colour);
    type.field("type", &Image::imageType);
    type.field("fillMethod", &Image::fillMethod);
    type.field("fillAmount", &Image::fillAmount_);
    type.field("raycastTarget", &Image::raycastTarget);
    type.field("border", &Image::border);
    type.field("pixelsPerUnit", &Image::pixelsPerUnit);
}

}  // namespace ef
