#include "engine/core/ComponentRegistry.hpp"

// Each module of the engine registers its component types here, once.
namespace engine {

void registerEngineComponents() {
  static bool done = false;
  if (done) return;
  done = true;
}

}  // namespace engine
