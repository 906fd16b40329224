/*
 * Runs the render, UI and audio registrations on the first call; a static flag turns later calls
 * away.
 */
#include "engine/app/EngineComponents.hpp"

#include "engine/audio/AudioComponents.hpp"
#include "engine/render/RenderComponents.hpp"
#include "engine/ui/UiComponents.hpp"

namespace engine {

void registerEngineComponents() {
  static bool done = false;
  if (done) return;
  done = true;
  registerRenderComponents();
  registerUiComponents();
  registerAudioComponents();
}

}  // namespace engine
