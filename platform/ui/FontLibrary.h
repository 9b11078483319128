#pragma once
// FontLibrary: the fonts of the world's text labels, found through the role table in the data folder's
// fonts folder (FontRoles) and read once each. A label's `font` names a role, or is empty for the default
// face. A role whose file cannot be read costs one warning naming the file, and draws in the default face
// from then on; so does a role the table lacks. Before load() (a world whose data folder was never read,
// as in some test fixtures) face() is null and text is neither measured nor drawn.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Module.h"
#include "platform/core/Result.h"
#include "platform/ui/FontFace.h"
#include "platform/ui/FontRoles.h"

namespace ef {

class FontLibrary final : public Module {
public:
    static constexpr ModuleOrder kOrder = ModuleOrder::Fonts;

    explicit FontLibrary(World& world) : Module(world) {}

    // Reads `folder`/fonts.json and the default font. A broken table or an unreadable default font is
    // refused (the file, and the place in the table) and leaves the library as it was.
    Result<> load(const std::filesystem::path& folder);
    bool loaded() const { return defaultFace_ != nullptr; }
    const FontRoles& roles() const { return roles_; }

    // The face for a label's `font` value (see above); null only before load().
    std::shared_ptr<const FontFace> face(const std::string& font);

private:
    std::shared_ptr<const FontFace> faceOfRole(const std::string& role);

    std::filesystem::path folder_;
    FontRoles roles_;
    std::shared_ptr<const FontFace> defaultFace_;
    std::map<std::string, std::shared_ptr<const FontFace>> byRole_;  // what each role asked for draws in
    std::map<std::string, std::shared_ptr<const FontFace>> byFile_;  // roles sharing a file share its face
};

}  // namespace ef
