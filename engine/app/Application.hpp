#pragma once
// The composition root: the one place that knows every engine module and the platform's
// backend. It puts a Runtime together from the command line's choices: a window with GL
// rendering, UI and sound, or the headless set (null renderer and audio, fixed step, scripted
// input) that runs the same scenes with the same code. It registers the engine's component
// types before the runtime starts. It installs the device's services (network reachability,
// the browser, the HTTP backend: libcurl on the desktop, the page's fetch in the browser; the
// desktop's device facts and its tamper-resistant clock, headless too) and the advertising
// SDK: the simulated network, with the fill `--ads` asks for.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/SimulatedAdNetwork.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/platform/Device.hpp"
#include "engine/platform/NetworkReachability.hpp"
#include "engine/platform/UrlOpener.hpp"

namespace engine {

class ScriptedInput;

struct AppConfig {
  bool headless = false;
  long frames = 0;  // 0: until quit
  std::string dataDir;
  std::optional<std::uint64_t> seed;
  PlatformKind platform = PlatformKind::Desktop;
  int windowWidth = 540;
  int windowHeight = 960;
  // --window was given: that size wins, and the window's place is not remembered this time.
  bool windowSizeGiven = false;
  // Multisampled edges: this many samples per pixel (0 or 1: none). Unset, 4 on a graphics
  // card and none on a software renderer, where each sample costs CPU time (--samples sets it).
  std::optional<int> samples;
  std::string screenshot;  // written in the last frame of --frames, or the one the game quit in
  // The game quits by itself (an autoplay that is done): a screenshot without --frames is of
  // the frame it quits in, not of the first.
  bool quitsByItself = false;
  AdFill ads = AdFill::Always;  // the simulated network's fill (--ads)
  bool offline = false;         // no network reachability, whatever the device has (--offline)
  // Stand-ins for the device's services (tests): empty means the platform's own. `--offline`
  // wins over a reachability given here.
  std::shared_ptr<NetworkReachability> reachability;
  std::shared_ptr<UrlOpener> urlOpener;
};

class Application {
 public:
  // The exit code of a start refused because another copy of the game runs on the same data
  // folder.
  static constexpr int alreadyRunningExitCode = 4;

  // Takes the data folder (config.dataDir, or the default) for this copy of the game until the
  // process ends, and removes the temporary files an earlier run left in it. False when another
  // copy holds it: the player is told (on stderr, and in a message box when the game was
  // started from the desktop to open a window) and the start should end with
  // alreadyRunningExitCode. The game's own start calls it; tests and tools that build runtimes
  // side by side do not.
  static bool claimDataFolder(const AppConfig& config);
  // Opens the data folder and the preference store and builds the runtime; nullptr (with a
  // log line) when the window cannot be opened. A data folder that cannot be used is said so
  // once, and the game plays with a store in memory: one that takes no writes plays from what
  // it holds. A write that meets a full disk or a file-size limit fails (SIGXFSZ is ignored)
  // and takes the store's path for a full disk.
  static std::unique_ptr<Runtime> create(const AppConfig& config);
  // Scripted input of a headless runtime (the autoplay drives it), or nullptr.
  static ScriptedInput* scriptedInput(Runtime& runtime);
  // Runs the main loop and gives the exit code the runtime quit with; with a screenshot
  // requested, writes it in the last frame, or in the frame the game quit in when it quits
  // sooner (and gives 1 when it could not, unless the run quit with an error code of its own).
  static int run(Runtime& runtime, const AppConfig& config);
  // The preference store in the data folder; read as it stands and kept in memory when the
  // folder takes no writes; in memory alone when there is no folder to use.
  static void openStore();
};

}  // namespace engine
