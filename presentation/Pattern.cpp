/*
 * Adds a fixed set of small grid points to a public list at start and skips points the list
 * already holds, so points from the scene keep their places at the front.
 */
#include "presentation/Pattern.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

void Pattern::describe(ef::TypeBuilder<Pattern>& t) {
    t.name("Pattern");
    t.field("OP", &Pattern::OP);
}

void Pattern::onStart() {
    // An empty list ends up as (0,0), (-1,0), (0,1), (1,1), (1,0), (-1,-1), in that order; the
    // remaining adds are duplicates.
    for (int i = 0; i <= 1; ++i) {
        ef::log::debug(std::to_string(i) + "\t" + std::to_string(i), &entity());
        const float fi = static_cast<float>(i);
        add({fi, fi});
        for (int j = 0; j <= 1; ++j) {
            add({fi, static_cast<float>(j)});
            add({-1.0f, static_cast<float>(-i)});
        }
    }
}

void Pattern::add(ef::Vec2 point) {
    if (std::find(OP.begin(), OP.end(), point) == OP.end()) OP.push_back(point);
}
