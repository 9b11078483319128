#pragma once
// Paints its object's mesh in two tones by distance: vertices farther from the centre of the rendered
// bounds than the midpoint of the nearest and farthest distance take the far colour, the others the near
// colour. The centre is in world space and the vertices in mesh space, so the split follows the object's
// placement; it is centred on the mesh only for an object at the origin, unturned and unscaled.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class VertexColours : public ef::ComponentOf<VertexColours> {
public:
    static void describe(ef::TypeBuilder<VertexColours>& t);

    // Colours as (red, green, blue, alpha). The defaults are plain numbers on a 0..255 scale with alpha 1;
    // scenes store the values actually used.
    ef::Vec4 GrassColour{68.0f, 174.0f, 117.0f, 1.0f};  // the near colour
    ef::Vec4 WaterColour{25.0f, 59.0f, 141.0f, 1.0f};   // not used by the two-tone split
    ef::Vec4 DirtColour{94.0f, 81.0f, 8.0f, 1.0f};      // not used by the two-tone split
    ef::Vec4 RockColour{165.0f, 165.0f, 165.0f, 1.0f};  // the far colour
    ef::Vec4 SnowColor{255.0f, 255.0f, 255.0f, 1.0f};   // not used by the two-tone split

    // Recolours the object's own copy of its mesh. Nothing happens without a mesh filter, a mesh or a
    // renderer.
    void UpdateColors();

protected:
    // The far colour beyond `mid` (strictly), the near colour otherwise.
    ef::Vec4 VertexColor(float distance, float mid) const;
};
