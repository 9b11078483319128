#pragma once
// The page's safe area: what a notch, rounded corners or the system's bars cover of the viewport, as the
// browser gives it in CSS (env(safe-area-inset-*), which needs viewport-fit=cover in the page's viewport
// meta tag), in CSS pixels.

#include "platform/core/Input.h"

namespace edgefall {

// The insets now, CSS pixels; none where the browser knows of none.
ef::ScreenInsets pageSafeAreaInCssPixels();

}  // namespace edgefall
