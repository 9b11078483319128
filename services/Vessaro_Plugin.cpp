#include "services/Vessaro_Plugin.h"

#include "platform/core/World.h"
#include "platform/sdk/OutsideSdks.h"

void Vessaro_Plugin::describe(ef::TypeBuilder<Vessaro_Plugin>& type) {
    type.name("Vessaro_Plugin");
}

void Vessaro_Plugin::onStart() {
    // The SDK may answer after this component is gone: the callbacks hold a handle, not the component.
    const ef::Ref<Vessaro_Plugin> self(this);
    // The world's SDKs deliver the later completion at a frame's end.
    ef::OutsideSdks::of(world()).social().initialise({
        [self] {
            if (Vessaro_Plugin* plugin = self.get()) plugin->OnInitComplete();
        },
        [self](bool shown) {
            if (Vessaro_Plugin* plugin = self.get()) plugin->OnHideCorvane(shown);
        },
        nullptr,  // no authentication response
    });
    world().keepAcrossLoads(entity());
}

void Vessaro_Plugin::onApplicationPause(bool paused) {
    if (paused) return;
    ef::SocialSdk& social = ef::OutsideSdks::of(world()).social();
    if (social.isInitialised()) social.activateApp();
}

void Vessaro_Plugin::OnInitComplete() {}

void Vessaro_Plugin::OnHideCorvane(bool /*isGameShown*/) {}
