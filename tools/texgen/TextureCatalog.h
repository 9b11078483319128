#pragma once
// Every picture the texture generator writes into the data folder. Each family of pictures (markers,
// floors, interface sprites, ...) lives in a file of its own and lists its pictures here.

#include <functional>
#include <string>
#include <vector>

#include "tools/texgen/Canvas.h"

namespace themes {
struct ThemeTable;
}

namespace texgen {

struct GeneratedTexture {
    std::string path;  // relative to the data folder, e.g. "textures/marker-arrow.png"
    std::function<Canvas()> draw;
};

// Every picture; the theme families draw from `themes` (data/themes/).
std::vector<GeneratedTexture> textureCatalog(const themes::ThemeTable& themes);

}  // namespace texgen
