#pragma once
// A headless runtime for the placements: routines, the UI, and an ads system whose SDK only
// records what it is told (RecordingAdsSdk); the network's reachability is a switch.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdsSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/RoutineSystem.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/platform/NetworkReachability.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/scenes/GameComponents.hpp"
#include "support/RecordingAdsSdk.hpp"
#include "support/TestRuntime.hpp"

namespace adstest {

using Calls = std::vector<std::string>;

class SwitchableReachability final : public engine::NetworkReachability {
 public:
  bool online = true;
  bool isReachable() override { return online; }
};

class AdsWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::open(dir.path() / "prefs.db");
    game::registerGameComponents();
    reachability = std::make_shared<SwitchableReachability>();
    engine::NetworkReachability::install(reachability);
    rt.addSystem(std::make_unique<engine::ScriptedInput>());
    rt.addSystem(std::make_unique<engine::RoutineSystem>());
    rt.addSystem(engine::UiSystem::headless());
    auto recording = std::make_unique<testsupport::RecordingAdsSdk>();
    sdk = recording.get();
    rt.addSystem(std::make_unique<engine::AdsSystem>(std::move(recording)));
    rt.step();
  }
  void TearDown() override {
    engine::SceneManager::get().reset();
    engine::NetworkReachability::install(nullptr);
    engine::Prefs::close();
  }

  // A new object carrying one component of type T.
  template <class T>
  T* place(const std::string& name) {
    return engine::GameObject::create(name)->addComponent<T>();
  }

  testsupport::TempDir dir;
  engine::Runtime rt;
  testsupport::RecordingAdsSdk* sdk = nullptr;
  std::shared_ptr<SwitchableReachability> reachability;
  engine::LogCapture log;
};

}  // namespace adstest
