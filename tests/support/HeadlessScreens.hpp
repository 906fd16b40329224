#pragma once
// The headless world the screen tests run in: a store of their own, the shipped assets, the
// game's components, scripted input, tweens and the headless UI, with one frame already run
// (the runtime resets the screen in its first frame). A fixture takes it as a base; the store
// is closed before the runtime goes.

#include <memory>

#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/scenes/GameComponents.hpp"
#include "support/TestRuntime.hpp"

namespace testsupport {

class HeadlessScreens {
 protected:
  HeadlessScreens() {
    engine::Prefs::open(dir.path() / "prefs.db");
    engine::Resources::setRoot(COATWORK_DEFAULT_ASSETS);
    game::registerGameComponents();
    input = rt.addSystem(std::make_unique<engine::ScriptedInput>());
    rt.addSystem(std::make_unique<engine::TweenSystem>());
    rt.addSystem(engine::UiSystem::headless());
    rt.step();
  }
  ~HeadlessScreens() { engine::Prefs::close(); }
  HeadlessScreens(const HeadlessScreens&) = delete;
  HeadlessScreens& operator=(const HeadlessScreens&) = delete;

  TempDir dir;
  engine::Runtime rt;
  engine::ScriptedInput* input = nullptr;
};

}  // namespace testsupport
