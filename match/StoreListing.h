#pragma once
// Where the rate prompt sends the player: the game's listing in the platform's app store. These are
// settings of the build (compile definitions), not of the scene.

#include <string>

#ifndef EDGEFALL_ANDROID_STORE_HOST
#define EDGEFALL_ANDROID_STORE_HOST "play.google.com"
#endif
#ifndef EDGEFALL_IPHONE_STORE_LINK
#define EDGEFALL_IPHONE_STORE_LINK ""
#endif

namespace storelisting {

// Web host of the Android app store's listing pages.
inline constexpr const char* kAndroidStoreHost = EDGEFALL_ANDROID_STORE_HOST;
// The full listing link on the iPhone's store; empty while no such build exists (nothing is opened).
inline constexpr const char* kIPhoneStoreLink = EDGEFALL_IPHONE_STORE_LINK;

// The listing link on the running platform: the iPhone store's link there, everywhere else
// "https://" + host + "/store/apps/details?id=" + the application identifier, appended unescaped.
std::string listingUrl();

}  // namespace storelisting
