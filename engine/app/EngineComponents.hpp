#pragma once
// Registers the component types of every engine module (renderers, UI widgets, audio) with the
// component registry, so that prefabs can name them. Idempotent. The composition root calls
// it; so do the game's own registrations and the test runner.

namespace engine {

void registerEngineComponents();

}  // namespace engine
