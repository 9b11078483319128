/*
 * Writes a JSON document as text, recursively: a value that fits goes on one line, and a longer
 * array or object is opened up with its items two spaces deeper. Long arrays of small items are
 * packed into wrapped lines instead. Keys keep their insertion order because the document is an
 * ordered_json.
 */
#include "tools/levelgen/SceneText.h"

#include <algorithm>

namespace levelgen {

namespace {

constexpr std::size_t kLineWidth = 110;

void write(const nlohmann::ordered_json& value, int indent, std::string& out) {
    const std::string flat = value.dump();
    // Only the value and its indent are counted, not a key before it or a comma after it, so a
    // line can run past the limit. At indent 4, 106 characters stay flat and 107 are split.
    // Scalars can't be split and stay flat at any length.
    if (flat.size() + static_cast<std::size_t>(indent) <= kLineWidth || !value.is_structured()) {
        out += flat;
        return;
    }
    const std::string pad(static_cast<std::size_t>(indent + 2), ' ');
    const bool smallItems = std::all_of(
        value.begin(), value.end(), [](const auto& v) { return !v.is_object() && v.dump().size() <= 24; });
    if (value.is_array() && smallItems) {
        // Long runs of numbers, names or points (a mesh's corners and indices): as many to a line as fit.
        out += "[\n" + pad;
        std::size_t column = pad.size();
        for (std::size_t i = 0; i < value.size(); ++i) {
            const std::string item = value[i].dump() + (i + 1 < value.size() ? "," : "");
            // The first item of a line is never wrapped, which avoids blank lines. With a pad of 4
            // and items like "0.125,", the first ends at column 10 and each further one adds 7, so
            // 15 fit, ending at 108.
            if (column > pad.size() && column + 1 + item.size() > kLineWidth) {
                out += "\n" + pad;
                column = pad.size();
            } else if (column > pad.size()) {
                out += ' ';
                ++column;
            }
            out += item;
            column += item.size();
        }
        out += "\n" + std::string(static_cast<std::size_t>(indent), ' ') + "]";
        return;
    }
    if (value.is_array()) {
        out += "[\n";
        for (std::size_t i = 0; i < value.size(); ++i) {
            out += pad;
            write(value[i], indent + 2, out);
            out += i + 1 < value.size() ? ",\n" : "\n";
        }
        out += std::string(static_cast<std::size_t>(indent), ' ') + "]";
        return;
    }
    out += "{\n";
    std::size_t i = 0;
    for (const auto& item : value.items()) {
        // Dumping the key as a JSON string adds its quotes and escapes.
        out += pad + nlohmann::ordered_json(item.key()).dump() + ": ";
        write(item.value(), indent + 2, out);
        out += ++i < value.size() ? ",\n" : "\n";
    }
    out += std::string(static_cast<std::size_t>(indent), ' ') + "}";
}

}  // namespace

std::string sceneText(const nlohmann::ordered_json& document) {
    std::string out;
    write(document, 0, out);
    out += "\n";
    return out;
}

}  // namespace levelgen
