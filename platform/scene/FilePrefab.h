#pragma once
// A template read from a prefab file: building it instantiates the file's checked entity tree.

#include <memory>
#include <string>

#include "platform/core/Prefab.h"
#include "platform/scene/SceneDescription.h"

namespace ef {

class FilePrefab final : public Prefab {
public:
    explicit FilePrefab(std::string file) : file_(std::move(file)) {}
    // The file, relative to the data folder ("prefabs/enemy.prefab.json").
    const std::string& name() const override { return file_; }
    Entity& build(World& world, Entity* parent) const override;

    // Set once the file has been checked; a template that refers to itself sees it set before use.
    std::shared_ptr<const EntityDescription> description;

private:
    std::string file_;
};

}  // namespace ef
