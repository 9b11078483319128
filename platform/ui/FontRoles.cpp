#include "platform/ui/FontRoles.h"

#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"

namespace ef {

namespace {

using Json = nlohmann::json;

// The JSON pointer of a key of the top-level object ('~' and '/' escaped as pointers escape them).
std::string placeOf(const std::string& key) {
    return (Json::json_pointer() / key).to_string();
}

// Whether `name` can be a font file name in the fonts folder, or why not.
Result<> checkFileName(const std::string& name) {
    if (name.empty()) return Error::because("expected a font file name");
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name.front() == '.')
        return Error::because("a font is a file name in the fonts folder, not a path");
    return Done{};
}

}  // namespace

Result<FontRoles> parseFontRoles(std::string_view text, const std::string& file) {
    // A role table is a few names of roles and files.
    constexpr JsonLimits kRoleTableLimits{std::size_t{1} << 20, 8};
    const Result<Json> root = parseJsonText<Json>(text, kRoleTableLimits);
    if (!root) return Error{file, root.error().place, root.error().message};
    if (!root.value().is_object()) return Error{file, "", "expected an object of roles and their font files"};
    FontRoles roles;
    for (const auto& [role, value] : root.value().items()) {
        const std::string place = placeOf(role);
        if (role.empty()) return Error{file, place, "a role needs a name"};
        if (!value.is_string()) return Error{file, place, "expected a font file name"};
        const std::string name = value.get<std::string>();
        if (const Result<> usable = checkFileName(name); !usable)
            return Error{file, place, usable.error().message};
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
