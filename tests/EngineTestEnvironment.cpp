// Every test runs with the engine's component types registered, as the game's composition root
// registers them before the first scene: prefabs in engine tests name renderers, widgets and
// sounds. The game's own types are registered by the game tests' fixtures.
#include <gtest/gtest.h>

#include "engine/app/EngineComponents.hpp"

namespace {

class EngineComponentsEnvironment : public testing::Environment {
 public:
  void SetUp() override { engine::registerEngineComponents(); }
};

[[maybe_unused]] testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new EngineComponentsEnvironment);

}  // namespace
