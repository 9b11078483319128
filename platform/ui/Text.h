#pragma once
// Text: a label drawn inside its rect transform.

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
    int fontSize = 24;  // canvas units (pixels at scale 1) from one line to the next
    Vec4 colour{0.0f, 0.0f, 0.0f, 1.0f};  // components 0..1
    TextAlignment alignment = TextAlignment::UpperLeft;
    std::string font;  // font file; empty: the default font
};

}  // namespace ef
