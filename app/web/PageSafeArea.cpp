#include "app/web/PageSafeArea.h"

#include <array>

#include <emscripten/emscripten.h>

namespace {

// CSS gives env() only to styles: a hidden element padded by the four insets, made on the first call,
// has them as its computed padding.
// clang-format off
EM_JS(void, readSafeAreaInsets, (float* insets), {
    var probe = document.getElementById('edgefall-safe-area');
    if (!probe) {
        probe = document.createElement('div');
        probe.id = 'edgefall-safe-area';
        probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;' +
            'pointer-events:none;padding:env(safe-area-inset-top) env(safe-area-inset-right) ' +
            'env(safe-area-inset-bottom) env(safe-area-inset-left)';
        document.body.appendChild(probe);
    }
    var style = getComputedStyle(probe);
    var sides = ['paddingLeft', 'paddingTop', 'paddingRight', 'paddingBottom'];
    for (var i = 0; i < 4; i++) HEAPF32[(insets >> 2) + i] = parseFloat(style[sides[i]]) || 0;
});
// clang-format on

}  // namespace

namespace edgefall {

ef::ScreenInsets pageSafeAreaInCssPixels() {
    std::array<float, 4> insets{};
    readSafeAreaInsets(insets.data());
    return {insets[0], insets[1], insets[2], insets[3]};
}

}  // namespace edgefall
