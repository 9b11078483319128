/*
 * Keeps the window and the stored setting in agreement by comparing the settings store's revision
 * with the last one seen. A change made by toggle goes from window to store, one found by follow
 * goes from store to window.
 */
#include "app/desktop/FullscreenSetting.h"

#include "app/desktop/DesktopWindow.h"
#include "platform/core/World.h"
#include "platform/store/SettingsStore.h"
#include "services/PlayerSettings.h"

namespace edgefall {

bool startsFullscreen(const ef::World& world, bool flag) {
    const ef::SettingsStore* store = world.findModule<ef::SettingsStore>();
    return flag || (store && PlayerSettings::read(*store).fullscreen);
}

FullscreenSetting::FullscreenSetting(ef::World& world, DesktopWindow& window)
    : world_(world), window_(window), seenRevision_(world.module<ef::SettingsStore>().revision()) {}

void FullscreenSetting::toggle() {
    window_.toggleFullscreen();
    ef::SettingsStore& store = world_.module<ef::SettingsStore>();
    // Stores what the window reports, as an offscreen window ignores the toggle.
    store.setFlag(PlayerSettings::kFullscreen, window_.fullscreen());
    // Taking over the new revision keeps follow from treating this write as an outside change.
    seenRevision_ = store.revision();
}

void FullscreenSetting::follow() {
    const ef::SettingsStore& store = world_.module<ef::SettingsStore>();
    if (store.revision() == seenRevision_) return;
    seenRevision_ = store.revision();
    // The revision may have moved for another setting, so the window turns only if the two differ.
    if (PlayerSettings::read(store).fullscreen != window_.fullscreen()) window_.toggleFullscreen();
}

}  // namespace edgefall
