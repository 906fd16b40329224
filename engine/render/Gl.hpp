#pragma once
// The GL API that the renderers call. On the desktop it is libepoxy's loader (GL 3.3 core, or
// GLES 3.0 where the driver offers that); in the browser build it is WebGL 2, which is GLES 3.0
// with the browser's own entry points. Code that draws includes this header, never a GL
// header of its own, so the same renderer builds for both.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine {

// True when the current context is desktop GL; false for GLES and WebGL 2.
bool glIsDesktop();
// True when some GL context is current on this thread: GL objects can be made and freed.
bool glContextIsCurrent();
// True for a renderer (GL_RENDERER) that rasterizes on the CPU: Mesa's llvmpipe and softpipe,
// SwiftShader. Every sample and every vertex there costs CPU time of its own.
bool isSoftwareRenderer(const char* renderer);

}  // namespace engine
