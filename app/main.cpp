// Coatwork: the command line, the scenes and the main loop. Everything else is in the game
// and engine libraries.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "engine/app/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/platform/Device.hpp"
#include "engine/platform/Prefs.hpp"
#include "engine/platform/Window.hpp"
#include "game/kit/DeploymentSettings.hpp"
#include "game/level/Autoplay.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/state/PluvoApp.hpp"

namespace {

// What the player does, for --help.
constexpr const char* controlsHelp =
    "Controls:\n"
    "  click, Space or Enter   start the level from the menu\n"
    "  arrow keys or drag      move the painter: it slides until something stops it\n"
    "  drag                    turn the house once the level is won\n"
    "  Enter                   the shown popup's or screen's main button (BACK, NO, NEXT, PLAY)\n"
    "  Escape                  the exit popup on the menu, or back out of a popup\n"
    "  P                       pause the level (again: resume)\n"
    "  F11                     fullscreen on or off\n"
    "  Ctrl+Q                  quit (as does closing the window)\n"
    "  a gamepad               d-pad or left stick move the painter, A is Enter, B is Escape,\n"
    "                          Start is the P key\n";

// Every bad value on the command line ends the start with this message and exit code 2.
int badValue(const std::string& option, const std::string& text, const std::string& why) {
  std::fprintf(stderr, "coatwork: %s \"%s\": %s\n", option.c_str(), text.c_str(), why.c_str());
  // Being non-zero, it lets the parsers below return this call directly and main's "if (int bad =
  // ...)" stop on it.
  return 2;
}

// A whole number from the whole of `text`, from 0 to `most`; none when it is anything else.
std::optional<std::uint64_t> wholeNumber(std::string_view text, std::uint64_t most) {
  std::uint64_t value = 0;
  // Emptiness is tested first because front() needs at least one character.
  if (text.empty() || text.front() == '+') return std::nullopt;
  // from_chars skips no spaces, takes no minus sign for an unsigned type and stops at the first
  // character that is not a digit. "12x" therefore gives 12 with end at the x, and the comparison
  // with the end of the text refuses it. A number too big for 64 bits comes back as an error in ec
  // instead of wrapping round.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value > most) return std::nullopt;
  return value;
}

// A count option (--frames, --autoplay): 0 or more, at most `most`. Returns 0, or the exit code.
int parseCount(const std::string& option, const std::string& text, std::uint64_t most, long& out) {
  // wholeNumber would refuse "-5" as well; catching the sign here only gives it a plainer message.
  if (!text.empty() && text.front() == '-') return badValue(option, text, "must be 0 or more");
  const auto value = wholeNumber(text, most);
  if (!value) return badValue(option, text, "must be a whole number from 0 to " + std::to_string(most));
  // Reached only on success, so a refused text leaves out as it was. The largest limit main passes
  // is a billion, which fits even a 32-bit long.
  out = static_cast<long>(*value);
  return 0;
}

// Takes the full 64-bit range: 18446744073709551615 is accepted, and one more is refused by
// from_chars as out of range, since no value can exceed the limit passed here. out is written only
// on success.
int parseSeed(const std::string& text, std::uint64_t& out) {
  const auto value = text.empty() || text.front() == '-' ? std::nullopt : wholeNumber(text, UINT64_MAX);
  if (!value) return badValue("--seed", text, "must be a whole number from 0 to " + std::to_string(UINT64_MAX));
  out = *value;
  return 0;
}

// WxH, each side a whole number from 64 to 8192, nothing before or after.
int parseWindow(const std::string& text, engine::AppConfig& config) {
  const std::string usage = "expected WxH with each side from 64 to 8192, such as 540x960";
  // The first x splits the text: "540x960" gives x = 3, then "540" and "960". In "540x960x2" the
  // second part is "960x2", which wholeNumber refuses.
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return badValue("--window", text, usage);
  const auto w = wholeNumber(std::string_view(text).substr(0, x), 8192);
  // With nothing after the x, as in "540x", x + 1 equals the length; substr allows that and gives
  // an empty view, which is refused.
  const auto h = wholeNumber(std::string_view(text).substr(x + 1), 8192);
  // Both optionals are tested before either is dereferenced. The upper limit was already applied
  // by wholeNumber, so only the lower one is left.
  if (!w || !h || *w < 64 || *h < 64) return badValue("--window", text, usage);
  config.windowWidth = static_cast<int>(*w);
  config.windowHeight = static_cast<int>(*h);
  // main calls parseWindow only when --window was given, so the default 540x960 text never sets
  // this.
  config.windowSizeGiven = true;
  return 0;
}

// --walls belongs to the Composer and must name a folder of the assets.
int checkWalls(const std::string& walls, const std::string& scene) {
  // scene is the text of --scene itself, so --walls without any --scene is refused too.
  if (scene != "Composer") return badValue("--walls", walls, "only --scene Composer shows a wall folder");
  // With an error_code, is_directory answers false on a file system error instead of throwing.
  std::error_code ec;
  if (!engine::Resources::isSafePath(walls) || !std::filesystem::is_directory(engine::Resources::root() / walls, ec))
    return badValue("--walls", walls, "no such folder under " + engine::Resources::root().string());
  return 0;
}

}  // namespace

// Every option is checked before the data folder is claimed or a window opened, so a bad command
// line ends with 2 and starts nothing. After that the order matters: claim, create the runtime,
// register the scenes, install the autoplay, start the kit, load the first scene, run, tear down.
int main(int argc, char** argv) {
  CLI::App cli{"Coatwork: paint every wall of the house, one swipe at a time."};
  cli.set_version_flag("--version", std::string("coatwork ") + COATWORK_VERSION);

  engine::AppConfig config;
  game::SceneOptions sceneOptions;
  std::string platform = "desktop";
  std::string window = "540x960";
  std::string scene;
  std::string configUrl;
  std::string ads = "always";
  // Numbers are read as text so that the parsers above apply their own limits and messages to
  // them.
  std::string frames = "0", seed, autoplayText = "0", samplesText = "0";
  long autoplay = 0;

  cli.footer(controlsHelp);
  cli.add_flag("--headless", config.headless, "run without a window: null renderer and audio, fixed time step");
  cli.add_option("--frames", frames, "stop after N frames (0: run until the window closes)");
  // The option pointers are kept for count(), which tells an option given with an empty or default
  // value from one not given at all.
  auto* dataDirOpt =
      cli.add_option("--data-dir", config.dataDir, "where the game keeps its data (default $XDG_DATA_HOME/coatwork)");
  auto* seedOpt = cli.add_option("--seed", seed, "seed of the random numbers, for reproducible runs");
  cli.add_option("--platform", platform, "desktop, android or ios (phones: mouse presses become touches)")
      ->check(CLI::IsMember({"desktop", "android", "ios"}));
  cli.add_option("--scene", scene, "start in this scene instead of the game's first one");
  auto* windowOpt =
      cli.add_option("--window", window, "window size in points, WxH (default 540x960, or what fits the screen)");
  auto* screenshotOpt =
      cli.add_option("--screenshot", config.screenshot,
                     "write the last frame of --frames (or the one the game quits in) to this PNG file");
  cli.add_option("--autoplay", autoplayText, "play N levels by itself (the solver's moves as mouse drags), then quit");
  // Bound by reference: parse fills sceneOptions, so it must run before registerScenes is handed
  // them.
  auto* wallsOpt = cli.add_option("--walls", sceneOptions.composerWalls,
                                  "wall folder shown by --scene Composer (default Walls/4x5)");
  cli.add_option("--ads", ads,
                 "the simulated ad network's fill: always (default), never, or flaky (one load in three fails)")
      ->check(CLI::IsMember({"always", "never", "flaky"}));
  auto* samplesOpt = cli.add_option(
      "--samples", samplesText,
      "multisampled edges, N samples per pixel (0: none; default 4 on a graphics card, none on a software renderer)");
  cli.add_flag("--offline", config.offline, "no network reachability, whatever the machine has");
  cli.add_option("--config-url", configUrl,
                 "base address of the publisher's configuration server, e.g. https://example.com/config/");
  cli.add_flag("--edit", sceneOptions.composerEdit,
               "with --scene Composer: edit the folder's walls (fixtures, start, the solver's verdict, save)");

  try {
    // CLI11 throws for --help and --version as well, so these also leave through the catch.
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 says what is wrong; --help and --version end well, anything else as a bad value.
    return cli.exit(e) == 0 ? 0 : 2;
  }

  // A billion frames is over six months at 60 a second.
  if (int bad = parseCount("--frames", frames, 1'000'000'000, config.frames)) return bad;
  if (int bad = parseCount("--autoplay", autoplayText, 1'000'000, autoplay)) return bad;
  // A count of 0, the default, means no autoplay.
  config.quitsByItself = autoplay > 0;
  // An explicit 0 is stored, while an absent option leaves config.samples at its own default; the
  // text "0" alone could not tell them apart.
  if (samplesOpt->count() > 0) {
    long samples = 0;
    if (int bad = parseCount("--samples", samplesText, 16, samples)) return bad;
    config.samples = static_cast<int>(samples);
  }
  // 0 is a valid seed, so it is the option's presence that decides, not its value.
  if (seedOpt->count() > 0) {
    std::uint64_t value = 0;
    if (int bad = parseSeed(seed, value)) return bad;
    config.seed = value;
  }
  if (windowOpt->count() > 0)
    if (int bad = parseWindow(window, config)) return bad;
  // Only an empty value that was actually typed is refused; leaving the option out passes.
  if (dataDirOpt->count() > 0 && config.dataDir.empty())
    return badValue("--data-dir", config.dataDir, "must name a folder");
  if (screenshotOpt->count() > 0 && config.screenshot.empty())
    return badValue("--screenshot", config.screenshot, "must name a PNG file");
  // A target that cannot be used is refused here, before any frame is run.
  if (!config.screenshot.empty())
    if (const auto why = engine::Window::unusableScreenshotTarget(config.screenshot))
      return badValue("--screenshot", config.screenshot, "must name a new or regular file: " + *why);
  if (wallsOpt->count() > 0)
    if (int bad = checkWalls(sceneOptions.composerWalls, scene)) return bad;
  // Both dereferences rely on the IsMember lists above: a word added to a list must also be known
  // to its parse function, or the optional is empty here.
  config.platform = *engine::Device::parsePlatform(platform);
  config.ads = *engine::parseAdFill(ads);
  // An empty address counts as not given, unlike an empty --data-dir.
  if (!configUrl.empty()) {
    std::string why;
    if (!game::DeploymentSettings::usableConfigUrl(configUrl, &why)) return badValue("--config-url", configUrl, why);
    game::DeploymentSettings::commandLineConfigUrl = configUrl;
  }

  // The default scene goes through the same name check as one from the command line.
  const std::string first = scene.empty() ? game::startScene() : scene;
  if (const auto names = game::sceneNames(); std::find(names.begin(), names.end(), first) == names.end()) {
    std::string known;
    // The separator is left out before the first name, so A and B give "A, B".
    for (const auto& n : names) known += (known.empty() ? "" : ", ") + n;
    return badValue("--scene", first, "no such scene (scenes: " + known + ")");
  }

  // One copy of the game per data folder.
  if (!engine::Application::claimDataFolder(config)) return engine::Application::alreadyRunningExitCode;
  auto runtime = engine::Application::create(config);
  if (!runtime) {
    std::fprintf(stderr,
                 "coatwork: no window could be opened (the log above says why); run with --headless, or with "
                 "SDL_VIDEODRIVER=offscreen to draw without a display\n");
    return 1;
  }
  // Must come before loadSceneNow, which looks the first scene up by name.
  game::registerScenes(sceneOptions);
  auto& scenes = engine::SceneManager::get();
  if (autoplay > 0) {
    if (auto* input = engine::Application::scriptedInput(*runtime))
      game::Autoplay::install(*input, static_cast<int>(autoplay));
  }
  // The publisher kit starts with the process, before the first scene, whichever it is.
  game::PluvoApp::init();
  scenes.loadSceneNow(first);
  // The code is held back until the runtime and the store have been shut down.
  const int code = engine::Application::run(*runtime, config);
  // The runtime stores its last values (the window's place) as it goes; then the store gets
  // its last wait for anything a lock or a full disk held back.
  runtime.reset();
  engine::Prefs::close();
  return code;
}
