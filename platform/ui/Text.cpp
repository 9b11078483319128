/*
 * Registers the label's content, font, colours, outline and shadow under fixed names; the names
 * are separate strings, so renaming a member does not change them.
 */
#include "platform/ui/Text.h"

namespace ef {

void Text::describe(TypeBuilder<Text>& type) {
    type.name("Text");
    type.field("text", &Text::text);
    type.field("fontSize", &Text::fontSize);
    type.field("colour", &Text::colour);
    type.field("alignment", &Text::alignment);
    type.field("font", &Text::font);
    type.field("outlineColour", &Text::outlineColour);
    type.field("outlineWidth", &Text::outlineWidth);
    type.field("shadowColour", &Text::shadowColour);
    type.field("shadowOffset", &Text::shadowOffset);
}

}  // namespace ef
