/*
 * Supplies visual effects as scene JSON: one function appends components to a camera in place, the
 * other returns a particle component for its caller to attach.
 */
#include "tools/levelgen/EffectContent.h"

namespace levelgen {

namespace {
using Json = nlohmann::ordered_json;
constexpr const char* kSoftDot = "textures/particles.png";
}  // namespace

void addCameraEffects(Json& camera) {
    // Components already there are kept and the new ones follow them. A second call would add both
    // effects again.
    if (!camera.contains("components")) camera["components"] = Json::array();
    camera["components"].push_back(Json{{"type", "CameraShake"}, {"fields", {{"shakeEnabled", true}}}});
    camera["components"].push_back(
        Json{{"type", "ScreenFlash"},
             {"fields", {{"colour", Json::array({1, 1, 1})}, {"peakOpacity", 0.3}, {"seconds", 0.1}}}});
}

// At 40 particles a second living 0.55 s, about 22 are alive at once; with the burst of 24 that
// makes 46, well under the limit of 120. The end colour's zero alpha fades each one out.
Json feverAuraEmitter() {
    return Json{{"type", "ParticleEmitter"},
                {"fields",
                 {{"burstCount", 24},
                  {"rate", 40},
                  {"maxParticles", 120},
                  {"emitRadius", 0.45},
                  {"direction", Json::array({0, 1, 0})},
                  {"spread", 60},
                  {"startSpeed", 1.2},
                  {"lifetime", 0.55},
                  {"gravity", -2.5},
                  {"drag", 1.5},
                  {"startColour", Json::array({1.0, 0.78, 0.2, 0.95})},
                  {"endColour", Json::array({1.0, 0.28, 0.08, 0.0})},
                  {"startSize", 0.38},
                  {"endSize", 0.1},
                  {"sprite", Json{{"texture", kSoftDot}, {"rect", Json::array({0, 0, 32, 32})}}},
                  {"seed", 7}}}};
}

}  // namespace levelgen
