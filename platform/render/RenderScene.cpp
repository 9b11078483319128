#include "platform/render/RenderScene.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace ef {

namespace {

template <class T>
void addOnce(std::vector<Ref<T>>& list, T& item) {
    if (std::find(list.begin(), list.end(), Ref<T>(item)) == list.end()) list.emplace_back(item);
}

template <class T>
void removeItem(std::vector<Ref<T>>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), Ref<T>(item)), list.end());
}

template <class T>
void dropMissing(std::vector<Ref<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
}

}  // namespace

std::vector<Camera*> RenderScene::camerasInDrawOrder() const {
    std::vector<Camera*> result;
    for (const auto& ref : cameras_) {
        if (Camera* c = ref.get()) result.push_back(c);
    }
    std::stable_sort(result.begin(), result.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return result;
}

void RenderScene::add(Renderer& renderer) { addOnce(renderers_, renderer); }
void RenderScene::remove(Renderer& renderer) { removeItem(renderers_, renderer); }
void RenderScene::add(Camera& camera) { addOnce(cameras_, camera); }
void RenderScene::remove(Camera& camera) { removeItem(cameras_, camera); }

void RenderScene::onFrameEnd() {
    dropMissing(renderers_);
    dropMissing(cameras_);
}

}  // namespace ef
