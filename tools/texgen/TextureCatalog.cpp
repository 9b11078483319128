#include "tools/texgen/TextureCatalog.h"

#include "tools/texgen/FloorArt.h"
#include "tools/texgen/MarkerArt.h"
#include "tools/texgen/ParticleArt.h"

namespace texgen {

std::vector<GeneratedTexture> textureCatalog(const themes::ThemeTable& themes) {
    std::vector<GeneratedTexture> catalog;
    const auto add = [&catalog](std::vector<GeneratedTexture> family) {
        for (GeneratedTexture& texture : family) catalog.push_back(std::move(texture));
    };
    add(markerTextures());
    add(floorTextures(themes));
    add(particleTextures());
    return catalog;
}

}  // namespace texgen
