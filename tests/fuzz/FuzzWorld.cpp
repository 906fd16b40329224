#include "FuzzWorld.hpp"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/platform/Device.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "game/kit/Pluvo.hpp"
#include "game/scenes/GameComponents.hpp"

namespace fuzz {

FuzzWorld& FuzzWorld::get() {
  // Never destroyed: libFuzzer ends the process with exit(), and a world torn down by a
  // static destructor while a target still runs on another path would be a crash of ours.
  static FuzzWorld* world = new FuzzWorld();
  return *world;
}

FuzzWorld::FuzzWorld() {
  const char* log = std::getenv("COATWORK_FUZZ_LOG");
  engine::Log::setQuiet(!(log && std::string_view(log) == "1"));
  game::registerGameComponents();
  // Resources::root() reads $COATWORK_ASSETS itself; the shipped assets otherwise.
  engine::Resources::setRoot(engine::Resources::root());
  engine::Device::setPlatform(engine::PlatformKind::Desktop);
  game::Pluvo::resetRemoteConfig();
  runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.headless = true});
  // Input that nobody scripts (the walls read it every frame) and tweens, which move the
  // painter. No sound: the null back end keeps a record of every clip it ever played.
  runtime_->addSystem(std::make_unique<engine::ScriptedInput>());
  runtime_->addSystem(std::make_unique<engine::TweenSystem>());
  std::string pattern = (std::filesystem::temp_directory_path() / "coatwork-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data())) temp_ = pattern;
  engine::Prefs::open((temp_.empty() ? std::filesystem::temp_directory_path() : temp_) / "prefs.db");
  // The preference folder goes when the process exits normally (libFuzzer's own exit too).
  static const std::filesystem::path* folder = &temp_;
  std::atexit([] {
    engine::Prefs::close();
    std::error_code ec;
    if (!folder->empty()) std::filesystem::remove_all(*folder, ec);
  });
}

FuzzWorld::~FuzzWorld() = default;

void expect(bool holds, const std::string& what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz: contract broken: %s\n", what.c_str());
  std::abort();
}

}  // namespace fuzz
