#pragma once
// The shapes a zone's floor takes, seen from above: a square, a twelve-pointed round (three squares turned
// 30 degrees apart), a cross (two bars a third as wide as they are long), or a square with four pillars
// standing on it.

namespace levelgen {

enum class Footprint { Square, Round, Cross, Pillared };

}  // namespace levelgen
