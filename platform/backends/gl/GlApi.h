#pragma once
// The OpenGL entry points the backend calls: OpenGL 3.3 core on the desktop, OpenGL ES 3.0 in the
// browser (where Emscripten maps it onto WebGL 2). The build chooses the headers (EDGEFALL_GL_ES, set by
// this folder's CMakeLists.txt); the backend uses only what both have in common. Either library exports
// every function it declares, so they are called directly through its prototypes rather than through a
// loader.

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#if EDGEFALL_GL_ES
#include <GLES3/gl3.h>
#else
#include <GL/gl.h>
#include <GL/glext.h>
#endif

#include <cstddef>

namespace ef {

// A byte offset into the bound vertex buffer, as the pointer the attribute calls take it as.
inline const void* vertexBufferOffset(std::size_t bytes) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): GL reads this pointer as an offset; it is never dereferenced
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace ef
