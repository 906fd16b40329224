// Coatwork: the command line, the scenes and the main loop. Everything else is in the game
// and engine libraries.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "engine/app/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/platform/Device.hpp"
#include "game/kit/DeploymentSettings.hpp"
#include "game/level/Autoplay.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/state/PluvoApp.hpp"

int main(int argc, char** argv) {
  CLI::App cli{"Coatwork: paint every wall of the house, one swipe at a time."};
  cli.set_version_flag("--version", std::string("coatwork ") + COATWORK_VERSION);

  engine::AppConfig config;
  game::SceneOptions sceneOptions;
  std::string platform = "desktop";
  std::string window = "540x960";
  std::string scene;
  std::string configUrl;
  std::uint64_t seed = 0;
  int autoplay = 0;
  std::string ads = "always";

  cli.add_flag("--headless", config.headless, "run without a window: null renderer and audio, fixed time step");
  cli.add_option("--frames", config.frames, "stop after N frames (0: run until the window closes)")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--data-dir", config.dataDir, "where the game keeps its data (default $XDG_DATA_HOME/coatwork)");
  auto* seedOpt = cli.add_option("--seed", seed, "seed of the random numbers, for reproducible runs");
  cli.add_option("--platform", platform, "desktop, android or ios (phones: mouse presses become touches)")
      ->check(CLI::IsMember({"desktop", "android", "ios"}));
  cli.add_option("--scene", scene, "start in this scene instead of the game's first one");
  cli.add_option("--window", window, "window size in points, WxH (default 540x960)");
  cli.add_option("--screenshot", config.screenshot, "write the last frame of --frames to this PNG file");
  cli.add_option("--autoplay", autoplay, "play N levels by itself (the solver's moves as mouse drags), then quit")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--walls", sceneOptions.composerWalls, "wall folder shown by --scene Composer (default Walls/4x5)");
  cli.add_option("--ads", ads,
                 "the simulated ad network's fill: always (default), never, or flaky (one load in three fails)")
      ->check(CLI::IsMember({"always", "never", "flaky"}));
  cli.add_flag("--offline", config.offline, "no network reachability, whatever the machine has");
  cli.add_option("--config-url", configUrl,
                 "base address of the publisher's configuration server, e.g. https://example.com/config/");
  cli.add_flag("--edit", sceneOptions.composerEdit,
               "with --scene Composer: edit the folder's walls (fixtures, start, the solver's verdict, save)");

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }

  if (seedOpt->count() > 0) config.seed = seed;
  config.platform = *engine::Device::parsePlatform(platform);
  config.ads = *engine::parseAdFill(ads);
  {
    int w = 0, h = 0;
    char x = 0;
    if (std::sscanf(window.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') || w < 64 || h < 64 ||
        w > 8192 || h > 8192) {
      std::fprintf(stderr, "--window: expected WxH with each side from 64 to 8192, such as 540x960; got \"%s\"\n",
                   window.c_str());
      return 2;
    }
    config.windowWidth = w;
    config.windowHeight = h;
  }
  if (!configUrl.empty()) {
    std::string why;
    if (!game::DeploymentSettings::usableConfigUrl(configUrl, &why)) {
      std::fprintf(stderr, "--config-url: %s; got \"%s\"\n", why.c_str(), configUrl.c_str());
      return 2;
    }
    game::DeploymentSettings::commandLineConfigUrl = configUrl;
  }

  auto runtime = engine::Application::create(config);
  if (!runtime) {
    std::fprintf(stderr, "coatwork: cannot open a window here; try --headless (or SDL_VIDEODRIVER=offscreen)\n");
    return 1;
  }
  game::registerScenes(sceneOptions);
  const std::string first = scene.empty() ? game::startScene() : scene;
  auto& scenes = engine::SceneManager::get();
  if (!scenes.hasScene(first)) {
    std::string known;
    for (const auto& n : scenes.sceneNames()) known += (known.empty() ? "" : ", ") + n;
    std::fprintf(stderr, "coatwork: no scene named \"%s\" (scenes: %s)\n", first.c_str(),
                 known.empty() ? "none yet" : known.c_str());
    return 2;
  }
  if (autoplay > 0) {
    if (auto* input = engine::Application::scriptedInput(*runtime)) game::Autoplay::install(*input, autoplay);
  }
  // The publisher kit starts with the process, before the first scene, whichever it is.
  game::PluvoApp::init();
  scenes.loadSceneNow(first);
  return engine::Application::run(*runtime, config);
}
