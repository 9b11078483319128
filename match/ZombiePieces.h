#pragma once
// The debris of a knocked-out enemy: its pieces take the enemy's skin and a third of them are thrown.

#include <memory>
#include <vector>

#include "platform/core/Component.h"

namespace ef {
class Material;
class Texture;
}  // namespace ef

class ZombiePieces : public ef::ComponentOf<ZombiePieces> {
public:
    static void describe(ef::TypeBuilder<ZombiePieces>& t);

    std::vector<std::shared_ptr<ef::Texture>> _tex;  // skin textures by enemy material number (0..4)
    std::shared_ptr<ef::Material> _mat;              // the material shared by every copy's pieces

    // Skins the debris with texture `matnumber` and throws the first third of the pieces apart.
    void ChangeMats(int matnumber);
};
