#pragma once
// Text: a label drawn inside its rect transform, optionally ringed by an outline and lifted by a drop
// shadow so that it reads over any picture.

#include <string>

#include "platform/core/Component.h"

namespace ef {

// Where the text sits in its rectangle: vertical position, then horizontal.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public ComponentOf<Text> {
public:
    static void describe(TypeBuilder<Text>& type);

    std::string text;
    int fontSize = 24;                    // canvas units (pixels at scale 1) from one line to the next
    Vec4 colour{0.0f, 0.0f, 0.0f, 1.0f};  // components 0..1
    TextAlignment alignment = TextAlignment::UpperLeft;
    std::string font;  // a font role ("title", "label", "icons"), or empty for the default (FontLibrary)
    Vec4 outlineColour{0.0f};   // ring around every glyph; alpha 0: none
    float outlineWidth = 0.0f;  // canvas units
    Vec4 shadowColour{0.0f};    // copy of the text drawn beneath it; alpha 0: none
    Vec2 shadowOffset{0.0f};    // canvas units, y up (a shadow falls down: y < 0)
};

}  // namespace ef
