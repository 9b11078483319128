#pragma once
// The OpenGL 3.3 core entry points. The system's GL library exports every core function, so they are
// called directly through its prototypes rather than through a loader.

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>

namespace ef {

// A byte offset into the bound vertex buffer, as the pointer the attribute calls take it as.
inline const void* vertexBufferOffset(std::size_t bytes) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): GL reads this pointer as an offset; it is never dereferenced
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace ef
