#pragma once
// Fills a list of 2D grid points with a fixed small pattern when it starts, keeping points already there.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Pattern : public ef::ComponentOf<Pattern> {
public:
    static void describe(ef::TypeBuilder<Pattern>& t);

    std::vector<ef::Vec2> OP;  // the pattern's points; may start with points from the scene

    // Adds the pattern's points that are not in OP yet.
    void onStart() override;

private:
    // Appends `point` unless OP already holds exactly that point.
    void add(ef::Vec2 point);
};
