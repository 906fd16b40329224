#include "engine/core/ComponentRegistry.hpp"
#include "engine/render/RenderComponents.hpp"
#include "engine/audio/AudioComponents.hpp"
#include "engine/ui/UiComponents.hpp"

// Each module of the engine registers its component types here, once.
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
