#include "tools/levelgen/FinishGate.h"

#include <cmath>
#include <string>

#include "tools/levelgen/ThemeContent.h"

namespace levelgen {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kChequered = "materials/finish-banner.material.json";

// The box the player touches: 4 m across, 1.5 m tall, 1 m deep, standing on the floor.
constexpr double kWidth = 4.0, kHeight = 1.5, kDepth = 1.0;
// The gate round it, metres from the floor's top.
constexpr double kPostHeight = 2.4, kPostRadius = 0.16, kHalfSpan = 2.15;
constexpr double kArchTube = 0.2;
constexpr double kBannerMiddle = 2.85, kBannerWidth = 3.4, kBannerHeight = 0.6;
constexpr double kLineDepth = 0.7, kLineLift = 0.02;  // above the floor, clear of its surface

double round2(double v) {
    return std::round(v * 100.0) / 100.0;
}

Json vec(double x, double y, double z) {
    return Json::array({round2(x), round2(y), round2(z)});
}

// A drawn part of the gate; `y` from the floor's top, which lies kHeight / 2 below the finish's centre.
// Only what stands on the ground casts a shadow.
Json part(const std::string& name, double x, double y, Json mesh, const char* material, double pitch = 0.0,
          bool onTheGround = true) {
    Json transform = Json{{"position", vec(x, y - kHeight / 2, 0)}};
    if (pitch != 0.0) transform["rotation"] = vec(pitch, 0, 0);
    Json look = Json{{"materials", Json::array({material})}};
    if (!onTheGround) look["castsShadow"] = false;
    return Json{
        {"name", name},
        {"transform", std::move(transform)},
        {"components", Json::array({Json{{"type", "MeshFilter"}, {"fields", {{"mesh", std::move(mesh)}}}},
                                    Json{{"type", "MeshRenderer"}, {"fields", std::move(look)}}})}};
}

}  // namespace

Json finishGate(double floorY, double z) {
    Json finish = Json::object();
    finish["name"] = "Finish";
    finish["transform"] = Json{{"position", vec(0, floorY + kHeight / 2, z)}};
    finish["components"] =
        Json::array({Json{{"type", "BoxCollider"}, {"fields", {{"size", vec(kWidth, kHeight, kDepth)}}}}});
    const Json post = Json{{"shape", "cylinder"}, {"radius", kPostRadius}, {"height", kPostHeight}};
    // A half torus swept from +x through +z, stood up (pitched back a quarter turn) over the posts.
    const Json arch = Json{{"shape", "torus"}, {"radius", kHalfSpan}, {"tube", kArchTube}, {"sweep", 180}};
    finish["children"] = Json::array({
        part("PostLeft", -kHalfSpan, kPostHeight / 2, post, kFinishPostSlot),
        part("PostRight", kHalfSpan, kPostHeight / 2, post, kFinishPostSlot),
        part("Arch", 0, kPostHeight, arch, kFinishArchSlot, -90, false),
        // A sheet stood up to face the way the player comes from (drawn from both sides).
        part("Banner", 0, kBannerMiddle,
             Json{{"shape", "plane"}, {"width", kBannerWidth}, {"depth", kBannerHeight}}, kChequered, -90,
             false),
        part("Line", 0, kLineLift,
             Json{{"shape", "plane"}, {"width", kHalfSpan * 2 + kPostRadius * 2}, {"depth", kLineDepth}},
             kChequered),
    });
    return finish;
}

}  // namespace levelgen
