#include "platform/ui/FontRoles.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"

namespace ef {

namespace {

using Json = nlohmann::json;

// The JSON pointer of a key of the top-level object ('~' and '/' escaped as pointers escape them).
std::string placeOf(const std::string& key) {
    return (Json::json_pointer() / key).to_string();
}

// Why `name` cannot be a font file name in the fonts folder, or an empty string.
std::string fileNameProblem(const std::string& name) {
    if (name.empty()) return "expected a font file name";
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name.front() == '.')
        return "a font is a file name in the fonts folder, not a path";
    return {};
}

}  // namespace

Result<FontRoles> parseFontRoles(std::string_view text, const std::string& file) {
    JsonTextProblem syntax;
    const std::optional<Json> root = parseJsonText<Json>(text, syntax);
    if (!root) {
        return Error{file,
                     "line " + std::to_string(syntax.line) + ", column " + std::to_string(syntax.column),
                     syntax.reason};
    }
    if (!root->is_object()) return Error{file, "", "expected an object of roles and their font files"};
    FontRoles roles;
    for (const auto& [role, value] : root->items()) {
        const std::string place = placeOf(role);
        if (role.empty()) return Error{file, place, "a role needs a name"};
        if (!value.is_string()) return Error{file, place, "expected a font file name"};
        const std::string name = value.get<std::string>();
        if (std::string problem = fileNameProblem(name); !problem.empty()) return Error{file, place, problem};
        if (role == FontRoles::kDefaultRole) {
            roles.defaultFile = name;
        } else {
            roles.files[role] = name;
        }
    }
    if (roles.defaultFile.empty())
        return Error{file, "",
                     std::string("missing \"") + FontRoles::kDefaultRole + "\", the font of every fallback"};
    return roles;
}

}  // namespace ef
