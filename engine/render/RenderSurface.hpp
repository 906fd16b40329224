#pragma once
// What the renderers need of the surface they draw on: its GL context and its size. The
// platform's window implements it; the renderers never see the window itself, so the window
// can depend on the renderer (it reads pixels back for screenshots) and not the other way.

#include <glm/glm.hpp>
#include <string>

namespace engine {

class RenderSurface {
 public:
  virtual ~RenderSurface() = default;
  // Makes the surface's context current again after other code switched it.
  virtual void makeCurrent() = 0;
  // True for a GLES context (phones, browsers, some drivers), false for desktop GL.
  virtual bool isGles() const = 0;
  // "GL 4.5 on llvmpipe" style text, for logs.
  virtual const std::string& contextDescription() const = 0;
  // Size of the drawable in pixels.
  virtual glm::ivec2 drawableSize() const = 0;
};

}  // namespace engine
