// The game's window under a real window manager, as a desktop player has it: the test starts
// its own X server (Xvfb, a 1366x768 screen) and openbox, which frames windows the way desktop
// managers do (it reparents the window into a frame with a title bar), and starts the game
// several times with one data folder. The window comes back exactly where it was left, title
// bar and all, start after start; a place whose frame no longer fits is not taken; a game
// left in fullscreen keeps the place its window had; and one left maximised opens maximised,
// also after the player minimised it and brought it back from the panel.
//
// Xvfb and openbox come from scripts/bootstrap.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Prefs.hpp"
#include "engine/platform/WindowPlacement.hpp"
#include "support/DesktopPanel.hpp"
#include "support/ProgramRun.hpp"
#include "support/TestRuntime.hpp"

extern char** environ;

namespace engine {
// Failures name the rectangles, not their bytes.
inline void PrintTo(const WindowRect& r, std::ostream* out) {
  *out << r.width << "x" << r.height << " at " << r.x << "," << r.y;
}
}  // namespace engine

using engine::WindowPlacement;
using engine::WindowRect;

namespace {

// A child process, stopped (by its id) with the object.
class Child {
 public:
  Child() = default;
  explicit Child(pid_t pid) : pid_(pid) {}
  Child(Child&& other) noexcept : pid_(other.pid_) { other.pid_ = -1; }
  Child& operator=(Child&& other) noexcept {
    std::swap(pid_, other.pid_);
    return *this;
  }
  ~Child() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  bool running() {
    if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) != 0) pid_ = -1;  // ended, and reaped
    return pid_ > 0;
  }
  // Waits up to `seconds` for it to end; its wait status, or nothing while it still runs.
  std::optional<int> wait(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (pid_ > 0) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return status;
      }
      if (std::chrono::steady_clock::now() > until) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
  }

 private:
  pid_t pid_ = -1;
};

// Starts `argv` with `environment` added to ours (and our open descriptors that are not
// close-on-exec); its output goes to `output` (/dev/null unless named). Nothing when it cannot
// start.
std::optional<Child> spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                           const std::string& output = "/dev/null") {
  std::vector<std::string> env = environment;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    const std::string name = entry.substr(0, entry.find('='));
    bool replaced = false;
    for (const std::string& own : environment) replaced = replaced || own.rfind(name + "=", 0) == 0;
    if (!replaced) env.push_back(entry);
  }
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return std::nullopt;
  return Child(pid);
}

// An X server of its own with openbox managing it.
class Desktop {
 public:
  // Empty `display()` when either does not start; `problem()` says why.
  Desktop() {
    int fds[2];
    if (pipe(fds) != 0) {
      problem_ = "no pipe";
      return;
    }
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);  // the server gets only the end it writes to
    // -displayfd: the server takes a free display number and writes it once it takes clients.
    auto server = spawn(
        {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1366x768x24", "-nolisten", "tcp", "-noreset"},
        {});
    close(fds[1]);
    if (!server) {
      close(fds[0]);
      problem_ = "Xvfb does not start (scripts/bootstrap installs it)";
      return;
    }
    server_ = std::move(*server);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    std::array<char, 32> buffer{};
    while (number.find('\n') == std::string::npos && poll(&p, 1, 10000) > 0) {
      const ssize_t n = read(fds[0], buffer.data(), buffer.size());
      if (n <= 0) break;
      number.append(buffer.data(), static_cast<size_t>(n));
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) {
      problem_ = "Xvfb did not say its display";
      return;
    }
    const std::string display = ":" + number.substr(0, number.find('\n'));
    // openbox runs its --startup command once it manages the screen; its own configuration,
    // not the developer's.
    const std::filesystem::path ready = dir_.path() / "openbox-ready";
    auto manager = spawn({"openbox", "--sm-disable", "--startup", "touch '" + ready.string() + "'"},
                         {"DISPLAY=" + display, "XDG_CONFIG_HOME=" + dir_.path().string()});
    if (!manager) {
      problem_ = "openbox does not start (scripts/bootstrap installs it)";
      return;
    }
    manager_ = std::move(*manager);
    for (int i = 0; i < 1000 && !std::filesystem::exists(ready) && manager_.running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!std::filesystem::exists(ready)) {
      problem_ = "openbox did not take the screen";
      return;
    }
    display_ = display;
  }
  const std::string& display() const { return display_; }
  const std::string& problem() const { return problem_; }

 private:
  testsupport::TempDir dir_;
  Child server_;
  Child manager_;
  std::string display_;
  std::string problem_;
};

struct Placed {
  WindowRect window;
  WindowPlacement::Frame frame;
  bool restored = false;
};

class WindowUnderWindowManager : public ::testing::Test {
 protected:
  void SetUp() override {
    if (desktop.display().empty()) FAIL() << desktop.problem();
  }

  // Starts the game on the desktop for a few frames and reads where its window was placed.
  std::optional<Placed> start() {
    const std::string command = "timeout 30 env -u WAYLAND_DISPLAY DISPLAY=" + desktop.display() +
                                " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy '" + std::string(COATWORK_GAME_BINARY) +
                                "' --frames 3 --data-dir '" + data.path().string() + "' 2>&1";
    const testsupport::ProgramRun run = testsupport::runProgram(command);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    lastOutput = run.output;
    return placed(run.output);
  }

  // Starts the game, lets `player` work its window from the desktop's panel once it shows, and
  // closes it with its title bar's close button; where the window was placed at the start.
  std::optional<Placed> play(const std::function<void(testsupport::DesktopPanel&)>& player) {
    const std::filesystem::path log = data.path() / "game.log";
    auto game =
        spawn({COATWORK_GAME_BINARY, "--data-dir", data.path().string()},
              {"DISPLAY=" + desktop.display(), "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"},
              log.string());
    if (!game) return std::nullopt;
    const auto output = [&] {
      std::ifstream in(log);
      return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    // Once the game has placed its window (it logs where), not while it still settles it.
    for (int i = 0; i < 2000 && output().find("window: placed at ") == std::string::npos && game->running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    testsupport::DesktopPanel panel(desktop.display());
    EXPECT_TRUE(panel.findWindow(20.0)) << "the game's window did not show";
    player(panel);
    panel.close();
    const std::optional<int> status = game->wait(20.0);
    lastOutput = output();
    EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
        << "the game did not end when its window was closed\n"
        << lastOutput;
    return placed(lastOutput);
  }

  // The window's place as the game logs it when it opens.
  static std::optional<Placed> placed(const std::string& output) {
    Placed p;
    const size_t at = output.find("window: placed at ");
    if (at == std::string::npos) return std::nullopt;
    if (std::sscanf(output.c_str() + at, "window: placed at %d,%d %dx%d, frame %d/%d/%d/%d", &p.window.x, &p.window.y,
                    &p.window.width, &p.window.height, &p.frame.top, &p.frame.left, &p.frame.bottom,
                    &p.frame.right) != 8)
      return std::nullopt;
    p.restored = output.find("window: restored where it was left") != std::string::npos;
    return p;
  }

  std::optional<WindowPlacement::Remembered> stored() {
    engine::Prefs::open(data.path() / "prefs.db");
    auto r = WindowPlacement::load();
    engine::Prefs::close();
    return r;
  }
  void leave(const WindowPlacement::Remembered& r) {
    engine::Prefs::open(data.path() / "prefs.db");
    WindowPlacement::store(r);
    engine::Prefs::close();
  }

  Desktop desktop;
  testsupport::TempDir data;
  std::string lastOutput;
};

// The screen, all of it usable: openbox keeps no panel.
const WindowRect screen{0, 0, 1366, 768};

TEST_F(WindowUnderWindowManager, ComesBackExactlyWhereItWasLeftStartAfterStart) {
  const auto first = start();
  ASSERT_TRUE(first.has_value()) << lastOutput;
  ASSERT_GT(first->frame.top, 0) << "the window manager drew no title bar: this test shows nothing without one";
  // The first window: 768 - 40 - 8 = 720 points high, 720 x 540 / 960 = 405 wide, centred in
  // the 1350 points between the 8-point side room: 8 + (1350 - 405) / 2 = 480.
  EXPECT_EQ(first->window, (WindowRect{480, 40, 405, 720}));
  EXPECT_TRUE(screen.contains(WindowPlacement::framed(first->window, first->frame)));
  const auto kept = stored();
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->rect, first->window) << "not stored where it was";
  EXPECT_EQ(kept->frame, first->frame);

  // The player drags it up to the top of the screen, the title bar against the edge, and makes
  // it smaller; the next starts take it from there.
  const WindowRect left{100, first->frame.top, 360, 640};
  leave({left, false, first->frame});
  for (int run = 1; run <= 3; ++run) {
    SCOPED_TRACE("start " + std::to_string(run) + " after it was left");
    const auto again = start();
    ASSERT_TRUE(again.has_value()) << lastOutput;
    EXPECT_TRUE(again->restored) << lastOutput;
    EXPECT_EQ(again->window, left);
    const WindowRect frame = WindowPlacement::framed(again->window, again->frame);
    EXPECT_EQ(frame.y, 0) << "the title bar moved off the top of the screen or down from it";
    EXPECT_TRUE(screen.contains(frame));
    ASSERT_TRUE(stored().has_value());
    EXPECT_EQ(stored()->rect, left) << "the stored place drifted";
  }
}

TEST_F(WindowUnderWindowManager, APlaceWhoseTitleBarWouldBeOffTheScreenIsNotTaken) {
  const auto first = start();
  ASSERT_TRUE(first.has_value()) << lastOutput;
  ASSERT_GT(first->frame.top, 0) << "the window manager drew no title bar: this test shows nothing without one";
  // The window's own area is on the screen, its title bar is not.
  leave({{100, first->frame.top - 1, 360, 640}, false, first->frame});
  const auto again = start();
  ASSERT_TRUE(again.has_value()) << lastOutput;
  EXPECT_FALSE(again->restored) << lastOutput;
  EXPECT_EQ(again->window, (WindowRect{480, 40, 405, 720})) << "the first window's place, fitted afresh";
  EXPECT_TRUE(screen.contains(WindowPlacement::framed(again->window, again->frame)));
}

TEST_F(WindowUnderWindowManager, LeftInFullscreenItKeepsItsWindowedPlace) {
  const auto first = start();
  ASSERT_TRUE(first.has_value()) << lastOutput;
  const WindowPlacement::Remembered left{{300, 100, 360, 640}, true, first->frame};
  leave(left);
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("start " + std::to_string(run) + " in fullscreen");
    start();
    EXPECT_NE(lastOutput.find("window: restored where it was left"), std::string::npos) << lastOutput;
    EXPECT_NE(lastOutput.find("window: fullscreen; windowed, placed at 300,100 360x640"), std::string::npos)
        << lastOutput;
    // Not the screen it covered, with no frame: that window would not fit when left.
    EXPECT_EQ(stored(), left);
  }
}

TEST_F(WindowUnderWindowManager, LeftMaximisedItOpensMaximisedAndKeepsItsWindowedPlace) {
  const auto first = start();
  ASSERT_TRUE(first.has_value()) << lastOutput;
  ASSERT_GT(first->frame.top, 0) << "the window manager drew no title bar: this test shows nothing without one";
  WindowPlacement::Remembered left{{300, 100, 360, 640}, false, first->frame};
  left.maximized = true;
  leave(left);
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE("start " + std::to_string(run) + " maximised");
    start();
    EXPECT_NE(lastOutput.find("window: restored where it was left"), std::string::npos) << lastOutput;
    EXPECT_NE(lastOutput.find("window: maximised; windowed, placed at 300,100 360x640"), std::string::npos)
        << lastOutput;
    // The screen-sized window is not taken for the place to go back to.
    EXPECT_EQ(stored(), left);
  }
  // Restored by the player and left so, it opens as a plain window again.
  left.maximized = false;
  leave(left);
  const auto plain = start();
  ASSERT_TRUE(plain.has_value()) << lastOutput;
  EXPECT_EQ(plain->window, left.rect) << lastOutput;
  EXPECT_EQ(stored(), left);
}

// The player works the window from its title bar and the panel, then closes it; what the next
// start opens is what they left.
TEST_F(WindowUnderWindowManager, MaximisedThroughMinimiseAndRestoreItIsRememberedMaximised) {
  using Panel = testsupport::DesktopPanel;
  struct Case {
    const char* name;
    std::function<bool(Panel&)> steps;
    bool leftMaximized;
  };
  const std::vector<Case> cases = {
      {"maximised, minimised, brought back", [](Panel& p) { return p.maximize() && p.minimize() && p.restore(); },
       true},
      {"maximised, minimised, brought back, maximised no more",
       [](Panel& p) { return p.maximize() && p.minimize() && p.restore() && p.unmaximize(); }, false},
      {"minimised and brought back", [](Panel& p) { return p.minimize() && p.restore(); }, false},
      {"maximised no more, minimised, brought back",
       [](Panel& p) { return p.maximize() && p.unmaximize() && p.minimize() && p.restore(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A first start each time, in an empty data folder.
    std::filesystem::remove_all(data.path());
    std::filesystem::create_directories(data.path());
    const auto first = play([&](Panel& p) { EXPECT_TRUE(c.steps(p)) << "the window manager did not follow"; });
    ASSERT_TRUE(first.has_value()) << lastOutput;
    const auto kept = stored();
    ASSERT_TRUE(kept.has_value()) << lastOutput;
    EXPECT_EQ(kept->maximized, c.leftMaximized);
    // The place it goes back to when it is no longer maximised, not the screen it covered.
    EXPECT_EQ(kept->rect, first->window);
    EXPECT_FALSE(kept->fullscreen);

    start();
    const std::string opened = std::string(c.leftMaximized ? "window: maximised; windowed, " : "window: ") +
                               "placed at " + std::to_string(first->window.x) + "," + std::to_string(first->window.y) +
                               " " + std::to_string(first->window.width) + "x" + std::to_string(first->window.height);
    EXPECT_NE(lastOutput.find(opened), std::string::npos) << "expected \"" << opened << "\" in\n" << lastOutput;
  }
}

}  // namespace
