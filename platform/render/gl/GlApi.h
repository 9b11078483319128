#pragma once
// The OpenGL 3.3 core entry points. The system's GL library exports every core function, so they are
// called directly through its prototypes rather than through a loader.

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
