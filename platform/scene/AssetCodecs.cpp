// Readers for the engine modules' assets and value types: textures, sprites, materials, meshes, animator
// controllers, rectangles. Each asset file is read once per library and shared.

#include <cstdint>
#include <fstream>
#include <sstream>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorControllerFile.h"
#include "platform/core/JsonText.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Rect.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/scene/AssetCache.h"
#include "platform/scene/FieldCodecs.h"

namespace ef {

namespace {

using json_read::describe;

// Returns a path relative to the data folder, or fails with `what` describing the asset wanted.
// The code here and in the readers below carries on as if fail never returns.
std::string fileName(const Json& value, ReadContext& context, const char* what) {
    if (!value.is_string())
        context.fail(std::string("expected the file of ") + what + ", got " + describe(value));
    std::string file = value.get<std::string>();
    const std::filesystem::path path(file);
    for (const auto& part : path) {
        // Compared part by part, so "textures/../x.png" is refused while "a..b.png" passes.
        if (part == "..") context.fail("expected a file inside the data folder, got '" + file + "'");
    }
    // An absolute path has to be refused because joining it to the data folder with `/` would drop
    // the folder and keep only the path.
    if (file.empty() || path.is_absolute())
        context.fail("expected a file inside the data folder, got '" + file + "'");
    return file;
}

constexpr int kLargestRenderTarget = 4096;  // pixels a side

// {"renderTarget": name, "size": [width, height]}: a texture cameras draw into. Every field naming the same
// render target in a library gets the same texture, so a camera and the image that shows it meet there.
std::shared_ptr<Texture> renderTarget(const Json& value, ReadContext& context) {
    // Unknown keys are refused before anything is read, so a misspelt "size" is reported under its
    // own name rather than as a missing size.
    for (const auto& item : value.items()) {
        if (item.key() != "renderTarget" && item.key() != "size") {
            [[maybe_unused]] auto place = context.at(item.key());
            context.fail("unknown key '" + item.key() + "' (a render target has renderTarget, size)");
        }
    }
    std::string name;
    {
        // The place lives until the end of its block, so a failure inside is reported at this key
        // and later ones are not.
        auto place = context.at("renderTarget");
        if (!value["renderTarget"].is_string() || value["renderTarget"].get<std::string>().empty())
            context.fail("expected the render target's name, got " + describe(value["renderTarget"]));
        name = value["renderTarget"].get<std::string>();
    }
    int side[2] = {0, 0};
    {
        auto place = context.at("size");
        // A missing size becomes a null value and fails the array check below with the same
        // message as a malformed one.
        const Json& size = value.contains("size") ? value["size"] : Json();
        if (!size.is_array() || size.size() != 2)
            context.fail("expected [width, height] in pixels, got " + describe(size));
        for (std::size_t i = 0; i < 2; ++i) {
            auto item = context.at(i);
            side[i] = json_read::integer(size[i], context);
            // Checked before the texture is made: 1 and 4096 are accepted, 0 and 4097 are not.
            if (side[i] < 1 || side[i] > kLargestRenderTarget)
                context.fail("expected 1.." + std::to_string(kLargestRenderTarget) + " pixels, got " +
                             std::to_string(side[i]));
        }
    }
    // Render targets share the cache's Texture type with image files, so the prefix keeps a target
    // called "map" apart from a file called "map".
    const std::string key = "render-target:" + name;
    if (auto cached = context.assets().find<Texture>(key)) {
        // The first description fixes the size. A later field naming the same target must repeat
        // it: 256x256 followed by 512x256 fails instead of resizing a texture that others already
        // hold.
        if (cached->width() != side[0] || cached->height() != side[1])
            context.fail("the render target '" + name + "' is already " + std::to_string(cached->width()) +
                         "x" + std::to_string(cached->height()) + " pixels");
        return cached;
    }
    auto made = Texture::renderTarget(side[0], side[1], name);
    context.assets().store(key, made);
    return made;
}

// The inverse of texture(): null stays null, a render target becomes its object form, and any
// other texture is written as its name, which for loaded files is the path relative to the data
// folder.
Json writeTexture(const std::shared_ptr<Texture>& t) {
    if (!t) return nullptr;
    if (t->isRenderTarget())
        return Json{{"renderTarget", t->name()}, {"size", Json::array({t->width(), t->height()})}};
    return t->name();
}

// Accepts null, a render target object or a PNG file name. The object form is tested first, since
// fileName below takes nothing but strings.
std::shared_ptr<Texture> texture(const Json& value, ReadContext& context) {
    if (value.is_null()) return nullptr;
    if (value.is_object() && value.contains("renderTarget")) return renderTarget(value, context);
    const std::string file =
        fileName(value, context, "a texture (PNG; or a {\"renderTarget\": name, \"size\": [w, h]})");
    if (auto cached = context.assets().find<Texture>(file)) return cached;
    Result<std::shared_ptr<Texture>> loaded = Texture::loadPng((context.dataFolder() / file).string());
    if (!loaded) context.fail("cannot read the texture: " + loaded.error().line());
    // Named by the relative file rather than the joined path, so that writeTexture gives back the
    // text the field was read from.
    loaded.value()->setName(file);
    // Stored only after a successful load, so a failed read leaves no entry and the next field
    // naming the file tries again.
    context.assets().store(file, loaded.value());
    return std::move(loaded).value();
}

Rect rect(const Json& value, ReadContext& context) {
    if (!value.is_array() || value.size() != 4)
        context.fail("expected [x, y, width, height], got " + describe(value));
    float v[4];
    for (std::size_t i = 0; i < 4; ++i) {
        // Gives the index of the number being read as its place, so a bad height is reported at 3.
        auto place = context.at(i);
        v[i] = json_read::number(value[i], context);
    }
    return Rect{v[0], v[1], v[2], v[3]};
}

// "textures/x.png" (the whole texture) or {"texture": file, "rect": [x, y, w, h]} (pixels, from the top
// left).
std::shared_ptr<Sprite> sprite(const Json& value, ReadContext& context) {
    if (value.is_null()) return nullptr;
    if (value.is_string()) {
        const std::string file = fileName(value, context, "a sprite's texture");
        // The same string also keys the texture, but the cache looks entries up by type as well as
        // name, so the sprite and its texture don't collide.
        if (auto cached = context.assets().find<Sprite>(file)) return cached;
        // texture() reads the same string again and goes through the cache, so the pixels are
        // shared with any field that uses the file directly.
        auto made = Sprite::whole(texture(value, context), file);
        context.assets().store(file, made);
        return made;
    }
    if (!value.is_object() || !value.contains("texture")) {
        context.fail("expected a texture file or {\"texture\": file, \"rect\": [x, y, w, h]}, got " +
                     describe(value));
    }
    for (const auto& item : value.items()) {
        if (item.key() != "texture" && item.key() != "rect" && item.key() != "name") {
            [[maybe_unused]] auto place = context.at(item.key());
            context.fail("unknown key '" + item.key() + "' (a sprite has texture, rect, name)");
        }
    }
    std::shared_ptr<Texture> pixels;
    {
        auto place = context.at("texture");
        pixels = texture(value["texture"], context);
    }
    // Without a "rect" the sprite covers the whole texture: a 64x32 image gives [0, 0, 64, 32].
    Rect area{0.0f, 0.0f, static_cast<float>(pixels->width()), static_cast<float>(pixels->height())};
    if (value.contains("rect")) {
        auto place = context.at("rect");
        area = rect(value["rect"], context);
    }
    // The name falls back to the texture's, which is its file for a loaded image.
    std::string name = value.value("name", pixels->name());
    // Unlike the plain string form, this one isn't cached: two equal descriptions give two sprites
    // over one shared texture.
    return std::make_shared<Sprite>(pixels, area, name);
}

// `ok` tells a file that can't be opened from an empty one, as both return an empty string. An
// empty material file therefore gets past the open check and is refused by the JSON parser.
std::string readText(const std::filesystem::path& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::ostringstream text;
    if (ok) text << in.rdbuf();
    return text.str();
}

// A material file (materials/NAME.material.json):
// {"shader": "standard", "colour": [r, g, b, a], "mainTexture": file, "mainTextureOffset": [u, v],
//  "mainTextureScale": [u, v], "twoSided": false, "floats": {name: n}, "ints": {name: i},
//  "textures": {name: file}, "floatArrays": {name: [n...]}, "vectorArrays": {name: [[x, y, z, w]...]}}
std::shared_ptr<Material> readMaterialFile(const std::string& file, ReadContext& context) {
    bool ok = false;
    const std::string text = readText(context.dataFolder() / file, ok);
    if (!ok) context.fail("cannot read the material file '" + file + "'");
    const Result<Json> parsed = parseJsonText<Json>(text);
    if (!parsed)
        context.fail("in " + file + " at " + parsed.error().place +
                     ": not valid JSON: " + parsed.error().message);
    const Json& document = parsed.value();
    // Problems inside the material name the material file's own place.
    auto failIn = [&](const std::string& key, const std::string& message) {
        context.fail("in " + file + " at /" + key + ": " + message);
    };
    if (!document.is_object()) failIn("", "expected a material object");
    // Starts from Material's own defaults, and the loop touches only the keys present, so a key
    // left out keeps its default.
    auto material = std::make_shared<Material>();
    // The file name serves as the material's name, and named() writes it back when the field is
    // saved.
    material->name = file;
    for (const auto& item : document.items()) {
        const std::string& key = item.key();
        const Json& v = item.value();
        // The float conversions below throw on a value such as a string. The catch turns that into
        // a message with the key, so vectors needn't check each number first.
        try {
            if (key == "shader") {
                if (!v.is_string()) failIn(key, "expected a string");
                material->shader = v.get<std::string>();
            } else if (key == "colour") {
                if (!v.is_array() || v.size() < 3 || v.size() > 4)
                    failIn(key, "expected [r, g, b] or [r, g, b, a]");
                for (std::size_t i = 0; i < v.size(); ++i)
                    material->colour[static_cast<int>(i)] = v[i].get<float>();
                // Three numbers mean an opaque colour: [1, 0, 0] is stored as 1, 0, 0, 1.
                if (v.size() == 3) material->colour.w = 1.0f;
            } else if (key == "mainTexture") {
                material->mainTexture = texture(v, context);
            } else if (key == "mainTextureOffset" || key == "mainTextureScale") {
                if (!v.is_array() || v.size() != 2) failIn(key, "expected [u, v]");
                // Both keys hold a pair of the same form, so one branch reads them and the
                // reference picks the member to fill.
                Vec2& target =
                    key == "mainTextureOffset" ? material->mainTextureOffset : material->mainTextureScale;
                target = Vec2(v[0].get<float>(), v[1].get<float>());
            } else if (key == "twoSided") {
                if (!v.is_boolean()) failIn(key, "expected true or false");
                material->twoSided = v.get<bool>();
            } else if (key == "floats" || key == "ints" || key == "textures" || key == "floatArrays" ||
                       key == "vectorArrays") {
                // The five property groups share this check and the loop; the group's key then
                // decides how each value is checked and which setter receives it.
                if (!v.is_object()) failIn(key, "expected an object of properties by name");
                for (const auto& property : v.items()) {
                    const Json& p = property.value();
                    const std::string& name = property.key();
                    if (key == "floats") {
                        if (!p.is_number()) failIn(key + "/" + name, "expected a number");
                        material->setFloat(name, p.get<float>());
                    } else if (key == "ints") {
                        // The range is checked on the JSON value, before get<int> could narrow it:
                        // 2147483647 passes and 2147483648 is refused. A number with a fraction,
                        // such as 1.5, fails the integer test.
                        if (!p.is_number_integer() || p < INT32_MIN || p > INT32_MAX)
                            failIn(key + "/" + name, "expected a 32-bit integer");
                        material->setInt(name, p.get<int>());
                    } else if (key == "textures") {
                        // Goes through the same reader as texture fields, so file textures are
                        // shared with them, and a property may also name a render target.
                        material->setTexture(name, texture(p, context));
                    } else if (key == "floatArrays") {
                        if (!p.is_array()) failIn(key + "/" + name, "expected an array of numbers");
                        // The array is gathered in full before being handed over, so a bad element
                        // fails before the property is set.
                        std::vector<float> values;
                        for (const Json& n : p) {
                            if (!n.is_number()) failIn(key + "/" + name, "expected an array of numbers");
                            values.push_back(n.get<float>());
                        }
                        material->setFloatArray(name, std::move(values));
                    } else {
                        if (!p.is_array()) failIn(key + "/" + name, "expected an array of [x, y, z, w]");
                        std::vector<Vec4> values;
                        for (const Json& q : p) {
                            // Only the length is checked here; an element that isn't a number
                            // throws in get<float> and is reported under the group's key by the
                            // catch.
                            if (!q.is_array() || q.size() != 4)
                                failIn(key + "/" + name, "expected an array of [x, y, z, w]");
                            values.emplace_back(q[0].get<float>(), q[1].get<float>(), q[2].get<float>(),
                                                q[3].get<float>());
                        }
                        material->setVectorArray(name, std::move(values));
                    }
                }
            } else {
                failIn(key,
                       "unknown key (a material has shader, colour, mainTexture, mainTextureOffset, "
                       "mainTextureScale, twoSided, floats, ints, textures, floatArrays, vectorArrays)");
            }
        } catch (const Json::exception&) {
            // Names the top-level key only: a string inside "colour" is reported at /colour,
            // without its index.
            failIn(key, "expected numbers");
        }
    }
    return material;
}

// Fields naming the same file share one Material object, so a change made through one of them
// shows in the others. The cache is filled after the whole file has been read, so a material that
// failed halfway is never handed out.
std::shared_ptr<Material> material(const Json& value, ReadContext& context) {
    if (value.is_null()) return nullptr;
    const std::string file = fileName(value, context, "a material");
    if (auto cached = context.assets().find<Material>(file)) return cached;
    auto made = readMaterialFile(file, context);
    context.assets().store(file, made);
    return made;
}

// A built-in shape: {"shape": "box", "size": [x, y, z]}, {"shape": "sphere", "radius": r},
// {"shape": "capsule", "radius": r, "height": h}, {"shape": "cylinder", "radius": r, "height": h},
// {"shape": "plane", "width": w, "depth": d}, {"shape": "ring", "inner": r, "outer": R},
// {"shape": "torus", "radius": R, "tube": r, "sweep": degrees}. Equal descriptions share one mesh.
std::shared_ptr<Mesh> mesh(const Json& value, ReadContext& context) {
    if (value.is_null()) return nullptr;
    if (!value.is_object() || !value.contains("shape") || !value["shape"].is_string()) {
        context.fail(
            "expected a mesh {\"shape\": \"box\" | \"sphere\" | \"capsule\" | \"cylinder\" | \"plane\" | "
            "\"ring\" | \"torus\", ...}, got " +
            describe(value));
    }
    // The whole description is the key, so equality is that of the text: {"shape": "sphere"} and
    // one with "radius": 0.5 describe the same ball but make two meshes.
    const std::string key = "mesh:" + value.dump();
    if (auto cached = context.assets().find<Mesh>(key)) return cached;
    const std::string shape = value["shape"].get<std::string>();
    // Reads an optional dimension. A missing one gives the fallback, while one that is present but
    // not a number is an error at its own key.
    auto number = [&](const char* name, float fallback) {
        if (!value.contains(name)) return fallback;
        auto place = context.at(name);
        return json_read::number(value[name], context);
    };
    std::shared_ptr<Mesh> made;
    if (shape == "box") {
        // The box defaults to one unit a side, and a given size replaces all three sides at once.
        Vec3 size(1.0f);
        if (value.contains("size")) {
            auto place = context.at("size");
            size = json_read::vec3(value["size"], context);
        }
        made = Mesh::box(size);
    } else if (shape == "sphere") {
        made = Mesh::sphere(number("radius", 0.5f));
    } else if (shape == "capsule") {
        made = Mesh::capsule(number("radius", 0.5f), number("height", 2.0f));
    } else if (shape == "cylinder") {
        made = Mesh::cylinder(number("radius", 0.5f), number("height", 2.0f));
    } else if (shape == "plane") {
        made = Mesh::plane(number("width", 1.0f), number("depth", 1.0f));
    } else if (shape == "ring") {
        made = Mesh::ring(number("inner", 0.4f), number("outer", 0.5f));
    } else if (shape == "torus") {
        made = Mesh::torus(number("radius", 0.5f), number("tube", 0.1f), number("sweep", 360.0f));
    } else {
        // Held in a variable so that "shape" is still the current place when fail is called on the
        // next line.
        [[maybe_unused]] auto place = context.at("shape");
        context.fail("unknown shape '" + shape + "' (box, sphere, capsule, cylinder, plane, ring, torus)");
    }
    context.assets().store(key, made);
    return made;
}

// Works like material(): null stays null, and a file already loaded is returned from the cache.
// Parsing and its checks belong to loadAnimatorController, whose error line is passed on in the
// message.
std::shared_ptr<AnimatorController> controller(const Json& value, ReadContext& context) {
    if (value.is_null()) return nullptr;
    const std::string file = fileName(value, context, "an animator controller");
    if (auto cached = context.assets().find<AnimatorController>(file)) return cached;
    Result<std::shared_ptr<AnimatorController>> loaded = loadAnimatorController(context.dataFolder() / file);
    if (!loaded) context.fail("cannot use the animator controller: " + loaded.error().line());
    // The cache takes its own share first; the line below then moves the result out, after which
    // `loaded` must not be used.
    context.assets().store(file, loaded.value());
    return std::move(loaded).value();
}

// Writes an asset as its name, for types with a public `name` that their reader sets to the file,
// as readMaterialFile does.
template <class T>
Json named(const std::shared_ptr<T>& asset, WriteContext&) {
    return asset ? Json(asset->name) : Json(nullptr);
}

}  // namespace

// Ties each value type to its reader and, where one is given, its writer. A field is looked up by
// its exact type, hence the shared_ptr types in full. A writer must produce a form its reader
// accepts, or a saved scene can't be loaded again.
void addAssetCodecs(FieldCodecs& codecs) {
    codecs.addValue<Rect>(rect, [](const Rect& r, WriteContext&) {
        // The same order as rect() reads: x, y, width, height.
        const float v[4] = {r.x, r.y, r.width, r.height};
        return json_write::vector(v, 4);
    });
    codecs.addValue<std::shared_ptr<Texture>>(
        texture, [](const std::shared_ptr<Texture>& t, WriteContext&) { return writeTexture(t); });
    codecs.addValue<std::shared_ptr<Sprite>>(
        sprite, [](const std::shared_ptr<Sprite>& s, WriteContext&) -> Json {
            if (!s) return nullptr;
            const Rect r = s->rect();
            const float v[4] = {r.x, r.y, r.width, r.height};
            // The object form is used even for a sprite read from a plain file name, with the full
            // area written out as its rect.
            return Json{{"texture", s->texture() ? writeTexture(s->texture()) : Json(std::string())},
                        {"rect", json_write::vector(v, 4)},
                        {"name", s->name()}};
        });
    codecs.addValue<std::shared_ptr<Material>>(material, named<Material>);
    codecs.addValue<std::shared_ptr<Mesh>>(mesh);  // built-in shapes have no file to write back
    codecs.addValue<std::shared_ptr<AnimatorController>>(controller);
}

}  // namespace ef
