/*
 * Turns the text that names an entity into a list of steps, and an entity back into such text.
 * Parsing looks at the text alone, with no world at hand, so whether the entity exists is for the
 * caller to find out. Writing climbs the parent links and picks a name or an index at each level,
 * so that a lookup from the top that takes the first matching name reaches the same entity.
 */
#include "platform/scene/EntityPath.h"

#include <charconv>

#include "platform/core/Entity.h"
#include "platform/core/World.h"

namespace ef {

namespace {

// The whole text must be one decimal number: "12" gives 12, while "", "1x", "-1" and a number too
// large for an int are refused.
bool parseIndex(std::string_view digits, int& index) {
    if (digits.empty()) return false;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    return error == std::errc{} && end == digits.data() + digits.size() && index >= 0;
}

// The segment that names `entity` among `siblings`: its name when the first sibling of that name is
// the entity itself and the name cannot be read as something else, else "#index".
template <class Siblings>
std::string segmentOf(const Entity& entity, const Siblings& siblings) {
    int index = 0;
    int position = -1;
    bool firstOfName = false;
    for (const auto& sibling : siblings) {
        if (sibling.get() == &entity) {
            position = index;
            break;
        }
        ++index;
    }
    // A lookup by name takes the first sibling so called, so of the siblings A, B, B the second B
    // is written "#2".
    for (const auto& sibling : siblings) {
        if (sibling->name() == entity.name()) {
            firstOfName = sibling.get() == &entity;
            break;
        }
    }
    const std::string& name = entity.name();
    const bool plain =
        !name.empty() && name != "." && name != ".." && name[0] != '#' && name.find('/') == std::string::npos;
    if (plain && firstOfName) return name;
    std::string segment = "#";
    segment += std::to_string(position);
    return segment;
}

}  // namespace

Result<EntityPath> parseEntityPath(std::string_view text) {
    EntityPath path;
    if (text.empty()) {
        return Error::because("an empty path");
    }
    if (text[0] == '/') {
        path.absolute = true;
        text.remove_prefix(1);
        if (text.empty()) {
            return Error::because("a path to an entity, not \"/\" alone");
        }
    }
    bool first = true;
    while (true) {
        const std::size_t slash = text.find('/');
        const std::string_view segment = text.substr(0, slash);
        if (segment.empty()) {
            return Error::because("no empty segment (\"//\" or a trailing \"/\")");
        }
        if (segment == "..") {
            return Error::because(
                "no \"..\": paths go down from the scene's top level or the template's root");
        }
        // A leading "." adds no segment: "./Body/Hand" equals "Body/Hand", and "." alone gives an
        // empty list, which means the root itself.
        if (segment == ".") {
            if (!first || path.absolute) {
                return Error::because("\".\" only at the start of a relative path");
            }
        } else if (segment[0] == '#') {
            int index = 0;
            if (!parseIndex(segment.substr(1), index)) {
                return Error::because("a child index after '#' (\"#0\", \"#12\")");
            }
            path.segments.emplace_back(index);
        } else {
            path.segments.emplace_back(std::string(segment));
        }
        first = false;
        // After a trailing slash the rest is empty, so the next pass refuses it as an empty
        // segment.
        if (slash == std::string_view::npos) break;
        text.remove_prefix(slash + 1);
    }
    return path;
}

// The climb collects segments from the entity upwards, hence the reversed join at the end.
std::string absolutePathOf(const Entity& entity) {
    std::vector<std::string> segments;
    for (const Entity* e = &entity; e; e = e->parent()) {
        if (const Entity* parent = e->parent()) {
            // segmentOf expects elements with get() and ->, as the world's roots have; View gives
            // the raw child pointers the same shape.
            struct View {
                const Entity* entity;
                const Entity* get() const { return entity; }
                const Entity* operator->() const { return entity; }
            };
            std::vector<View> views;
            views.reserve(static_cast<std::size_t>(parent->childCount()));
            for (int i = 0; i < parent->childCount(); ++i) views.push_back(View{parent->child(i)});
            segments.push_back(segmentOf(*e, views));
        } else {
            segments.push_back(segmentOf(*e, e->world().roots()));
        }
    }
    std::string text;
    for (auto it = segments.rbegin(); it != segments.rend(); ++it) {
        text += '/';
        text += *it;
    }
    return text;
}

}  // namespace ef
