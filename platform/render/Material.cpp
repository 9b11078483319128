/*
 * Stores and looks up a material's named values, with one map per kind of value. The setters go
 * through put(), which overwrites or inserts; the getters go through valueOr() or referenceOr(),
 * which supply a fallback for missing names and never add an entry. Texture calls first check for
 * the main texture's name and use the mainTexture member instead of the map.
 */
#include "platform/render/Material.h"

namespace ef {

namespace {

template <class Map, class Value>
void put(Map& map, std::string_view key, Value&& value) {
    // The maps compare with std::less<>, so a string_view is looked up directly and a std::string
    // is built only when a new name is inserted.
    const auto it = map.find(key);
    if (it != map.end()) {
        it->second = std::forward<Value>(value);
    } else {
        map.emplace(std::string(key), std::forward<Value>(value));
    }
}

template <class Map>
typename Map::mapped_type valueOr(const Map& map, std::string_view key, typename Map::mapped_type fallback) {
    const auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}

template <class Map>
const typename Map::mapped_type& referenceOr(const Map& map, std::string_view key) {
    // One empty value per map type, kept for the life of the program, so that a missing name can
    // still return a valid reference.
    static const typename Map::mapped_type empty{};
    const auto it = map.find(key);
    return it == map.end() ? empty : it->second;
}

}  // namespace

void Material::setFloat(std::string_view property, float value) {
    put(floats_, property, value);
}
float Material::getFloat(std::string_view property) const {
    return valueOr(floats_, property, 0.0f);
}
bool Material::hasFloat(std::string_view property) const {
    return floats_.find(property) != floats_.end();
}

void Material::setInt(std::string_view property, int value) {
    put(ints_, property, value);
}
int Material::getInt(std::string_view property) const {
    return valueOr(ints_, property, 0);
}
bool Material::hasInt(std::string_view property) const {
    return ints_.find(property) != ints_.end();
}

void Material::setTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    if (property == kMainTextureName) {
        // Writing the member and returning early keeps the main texture in one place, so setting
        // it by name or directly has the same effect.
        mainTexture = std::move(texture);
        return;
    }
    put(textures_, property, std::move(texture));
}

std::shared_ptr<Texture> Material::getTexture(std::string_view property) const {
    if (property == kMainTextureName) return mainTexture;
    return valueOr(textures_, property, nullptr);
}

bool Material::hasTexture(std::string_view property) const {
    // The main texture counts as present only when non-null, whereas another name counts once it
    // has been set, even to null.
    if (property == kMainTextureName) return mainTexture != nullptr;
    return textures_.find(property) != textures_.end();
}

void Material::setFloatArray(std::string_view property, std::vector<float> values) {
    // Setting an existing name assigns into the stored vector, so a reference from an earlier
    // getFloatArray() sees the new values.
    put(floatArrays_, property, std::move(values));
}
const std::vector<float>& Material::getFloatArray(std::string_view property) const {
    return referenceOr(floatArrays_, property);
}
bool Material::hasFloatArray(std::string_view property) const {
    return floatArrays_.find(property) != floatArrays_.end();
}

void Material::setVectorArray(std::string_view property, std::vector<Vec4> values) {
    put(vectorArrays_, property, std::move(values));
}
const std::vector<Vec4>& Material::getVectorArray(std::string_view property) const {
    return referenceOr(vectorArrays_, property);
}
bool Material::hasVectorArray(std::string_view property) const {
    return vectorArrays_.find(property) != vectorArrays_.end();
}

}  // namespace ef
