#include "engine/platform/sdl/XdgOpenUrlOpener.hpp"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/core/Log.hpp"

extern char** environ;

namespace engine {

bool XdgOpenUrlOpener::open(const std::string& url) {
  posix_spawnattr_t attr;
  if (posix_spawnattr_init(&attr) != 0) {
    Log::error("browser", "cannot prepare to start " + program_);
    return false;
  }
  // Its own process group (a Ctrl-C meant for the game does not reach the browser), and
  // the signals that the game blocks are not blocked in it.
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);

  std::string program = program_;
  std::string argument = url;
  std::vector<char*> argv{program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    Log::error("browser", "cannot start " + program_ + ": " + std::strerror(rc));
    return false;
  }
  // Reaped when it ends, so no zombie is left; the game goes on at once.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace engine
