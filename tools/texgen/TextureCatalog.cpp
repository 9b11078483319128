/*
 * Gathers the picture families into one list, in the order they will be written. Nothing is drawn
 * here: each entry carries a function that the caller runs later.
 */
#include "tools/texgen/TextureCatalog.h"

#include "tools/texgen/ControlArt.h"
#include "tools/texgen/FinishArt.h"
#include "tools/texgen/FloorArt.h"
#include "tools/texgen/IconArt.h"
#include "tools/texgen/InterfaceArt.h"
#include "tools/texgen/MarkerArt.h"
#include "tools/texgen/ParticleArt.h"
#include "tools/texgen/PictogramArt.h"

namespace texgen {

std::vector<GeneratedTexture> textureCatalog(const themes::ThemeTable& themes) {
    std::vector<GeneratedTexture> catalog;
    // Takes the family by value so that its paths and draw functions can be moved out.
    const auto add = [&catalog](std::vector<GeneratedTexture> family) {
        for (GeneratedTexture& texture : family) catalog.push_back(std::move(texture));
    };
    add(markerTextures());
    add(interfaceTextures());
    add(iconTextures());
    add(pictogramTextures());
    add(controlTextures());
    add(floorTextures(themes));
    add(particleTextures());
    add(finishTextures());
    return catalog;
}

}  // namespace texgen
