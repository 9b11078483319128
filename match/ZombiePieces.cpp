#include "match/ZombiePieces.h"

#include "platform/core/Entity.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace {

constexpr float kBurstStrength = 2000.0f;  // newtons over one physics step: Δv = 40 m/s per kilogram
constexpr float kBurstRadius = 10.0f;      // metres

}  // namespace

void ZombiePieces::describe(ef::TypeBuilder<ZombiePieces>& t) {
    t.name("ZombiePieces");
    t.field("_tex", &ZombiePieces::_tex);
    t.field("_mat", &ZombiePieces::_mat);
}

void ZombiePieces::ChangeMats(int matnumber) {
    if (_mat && matnumber >= 0 && matnumber < static_cast<int>(_tex.size())) {
        _mat->setTexture("_MainTex", _tex[static_cast<std::size_t>(matnumber)]);
    }
    // A burst centred on a piece's own position throws it straight up; only the first third is thrown,
    // the rest just falls. The force acts over one physics step (the default mode), so the pieces' mass
    // sets the burst: the templates give each piece 4 kg, a launch of 10 m/s.
    const int thrown = entity().childCount() / 3;
    for (int j = 0; j < thrown; ++j) {
        ef::Entity* piece = entity().child(j);
        ef::Rigidbody* body = piece ? piece->getComponent<ef::Rigidbody>() : nullptr;
        if (!body) continue;
        body->addExplosionForce(kBurstStrength, piece->transform().position(), kBurstRadius,
                                ef::ForceMode::Force);
    }
}
