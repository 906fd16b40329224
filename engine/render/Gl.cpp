#include "engine/render/Gl.hpp"

#include <string_view>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#else
#include <SDL.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
bool glIsDesktop() { return false; }
bool glContextIsCurrent() { return emscripten_webgl_get_current_context() != 0; }
#else
bool glIsDesktop() { return epoxy_is_desktop_gl(); }
// Every desktop context comes from SDL (the window, the tests' offscreen window).
bool glContextIsCurrent() { return SDL_GL_GetCurrentContext() != nullptr; }
#endif

bool isSoftwareRenderer(const char* renderer) {
  if (!renderer) return false;
  const std::string_view r(renderer);
  return r.find("llvmpipe") != r.npos || r.find("softpipe") != r.npos || r.find("SwiftShader") != r.npos;
}

}  // namespace engine
