/*
 * At start, reads the finished point list of the pattern on the same entity and spawns one child
 * copy of the template for each point. The list is read once, so points added later place nothing.
 */
#include "presentation/PatternLayout.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "presentation/Pattern.h"

void PatternLayout::describe(ef::TypeBuilder<PatternLayout>& t) {
    t.name("PatternLayout");
    t.field("piece", &PatternLayout::piece);
    t.field("across", &PatternLayout::across);
    t.field("up", &PatternLayout::up);
}

void PatternLayout::onStart() {
    const Pattern* pattern = entity().getComponent<Pattern>();
    if (!pattern || !piece) {
        ef::log::warning("PatternLayout: needs a Pattern on its entity and a piece to place", &entity());
        return;
    }
    for (const ef::Vec2 point : pattern->OP) {
        ef::Entity& placed = world().spawn(*piece, entity());
        // The offset is added to the position the copy was spawned with, so the template's own
        // offset survives: with the default steps, point (-1, -1) moves it by (-1, -1, 0).
        placed.transform().setLocalPosition(placed.transform().localPosition() + point.x * across +
                                            point.y * up);
    }
}
