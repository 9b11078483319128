#pragma once
// Assets read from the data folder (materials, textures, meshes, controllers), each read once and shared
// by every field that names its file.

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

namespace ef {

class AssetCache {
public:
    // The asset of type T read from `file` earlier, or null.
    template <class T>
    std::shared_ptr<T> find(const std::string& file) const {
        const auto it = assets_.find({std::type_index(typeid(T)), file});
        return it == assets_.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }
    template <class T>
    void store(const std::string& file, std::shared_ptr<T> asset) {
        assets_[{std::type_index(typeid(T)), file}] = std::move(asset);
    }
    std::size_t size() const { return assets_.size(); }

private:
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets_;
};

}  // namespace ef
