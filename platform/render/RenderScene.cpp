/*
 * Keeps one list of references per kind of item, in the order they were added. Adding an item
 * already listed leaves it in its place. The latest surviving backdrop and light are the ones in
 * use, so removing one brings the previous one back.
 */
#include "platform/render/RenderScene.h"

#include <algorithm>

#include "platform/render/Backdrop.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneLight.h"
#include "platform/render/Silhouette.h"

namespace ef {

namespace {

template <class T>
void addOnce(std::vector<Ref<T>>& list, T& item) {
    if (std::find(list.begin(), list.end(), Ref<T>(item)) == list.end()) list.emplace_back(item);
}

template <class T>
void removeItem(std::vector<Ref<T>>& list, T& item) {
    // Keeps the order of the remaining entries, which newest() and the draw order of equal cameras
    // depend on.
    list.erase(std::remove(list.begin(), list.end(), Ref<T>(item)), list.end());
}

// The most recently added entry that is still there.
template <class T>
T* newest(const std::vector<Ref<T>>& list) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (T* item = it->get()) return item;
    }
    return nullptr;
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
    // Stable, so equal depths keep their order: A at 0, B at -1 and C at 0 give B, A, C.
    std::stable_sort(result.begin(), result.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return result;
}

Backdrop* RenderScene::backdrop() const {
    return newest(backdrops_);
}
SceneLight* RenderScene::light() const {
    return newest(lights_);
}

void RenderScene::add(Renderer& renderer) {
    addOnce(renderers_, renderer);
}
void RenderScene::remove(Renderer& renderer) {
    removeItem(renderers_, renderer);
}
void RenderScene::add(Camera& camera) {
    addOnce(cameras_, camera);
}
void RenderScene::remove(Camera& camera) {
    removeItem(cameras_, camera);
}
void RenderScene::add(Backdrop& backdrop) {
    addOnce(backdrops_, backdrop);
}
void RenderScene::remove(Backdrop& backdrop) {
    // Must run before the removal, while the backdrop can still be recognised as the one in use.
    // With A added before B, removing A leaves the stored look alone; removing B stores B's.
    if (&backdrop == newest(backdrops_)) lastLook_ = backdrop.look();
    removeItem(backdrops_, backdrop);
}

BackdropLook RenderScene::lastBackdropLook() const {
    const Backdrop* live = backdrop();
    return live ? live->look() : lastLook_;
}
void RenderScene::add(SceneLight& light) {
    addOnce(lights_, light);
}
void RenderScene::remove(SceneLight& light) {
    removeItem(lights_, light);
}
void RenderScene::add(Silhouette& silhouette) {
    addOnce(silhouettes_, silhouette);
}
void RenderScene::remove(Silhouette& silhouette) {
    removeItem(silhouettes_, silhouette);
}

// Until this runs a list can hold null entries, so code that reads the lists has to test each one.
void RenderScene::onFrameEnd() {
    dropMissing(renderers_);
    dropMissing(cameras_);
    dropMissing(backdrops_);
    dropMissing(lights_);
    dropMissing(silhouettes_);
}

}  // namespace ef
