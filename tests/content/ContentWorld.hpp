#pragma once
// The shipped assets folder as the resource root, a headless runtime with the game's
// component types and a preference store of the test's own: what the content tests load the
// shipped templates with, through the game's own loaders.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/Texture.hpp"
#include "game/kit/Pluvo.hpp"
#include "game/scenes/GameComponents.hpp"
#include "support/TestRuntime.hpp"

namespace contenttest {

inline std::filesystem::path shippedAssets() { return std::filesystem::path(COATWORK_DEFAULT_ASSETS); }

class ContentWorld {
 public:
  ContentWorld() {
    game::registerGameComponents();
    engine::Resources::setRoot(shippedAssets());
    engine::Resources::clearCache();
    engine::Prefs::open(data_.path() / "prefs.db");
    game::Pluvo::resetRemoteConfig();
    runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.headless = true});
  }
  ~ContentWorld() {
    runtime_.reset();
    engine::Prefs::close();
  }
  ContentWorld(const ContentWorld&) = delete;
  ContentWorld& operator=(const ContentWorld&) = delete;

  // Ends a frame, so that destroyed objects are gone.
  void flush() { runtime_->step(1); }

 private:
  testsupport::TempDir data_;
  std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace contenttest
