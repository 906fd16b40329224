#pragma once
// The game itself, run as a player runs it: runGame waits for it to end; BackgroundGame keeps
// it running beside the test until the test stops it. Neither has a display (DISPLAY and
// WAYLAND_DISPLAY are taken away, sound goes to SDL's dummy driver), and the game starts with
// SIGXFSZ at its default even where the test process ignores it, so what the game does about
// a file-size limit is its own doing.

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <string>
#include <thread>

#include "support/ProgramRun.hpp"

namespace testsupport {

// The shell command that runs the game with `arguments` (shell words). `environment` holds
// more NAME=value words; `wrapper` a program the game runs under ("prlimit --fsize=0").
inline std::string gameCommand(const std::string& arguments, const std::string& environment, const std::string& wrapper,
                               int timeoutSeconds) {
  // A run that goes wrong must not leave the game running: it is stopped after the timeout.
  return "timeout " + std::to_string(timeoutSeconds) + " env -u DISPLAY -u WAYLAND_DISPLAY --default-signal=XFSZ " +
         environment + " SDL_AUDIODRIVER=dummy " + wrapper + " '" + std::string(COATWORK_GAME_BINARY) + "' " +
         arguments + " 2>&1";
}

inline ProgramRun runGame(const std::string& arguments, const std::string& environment = "", int timeoutSeconds = 20,
                          const std::string& wrapper = "") {
  return runProgram(gameCommand(arguments, environment, wrapper, timeoutSeconds));
}

// A game that runs beside the test; stopped (SIGKILL to its process group) when the object goes.
class BackgroundGame {
 public:
  explicit BackgroundGame(const std::string& arguments, int timeoutSeconds = 60, const std::string& wrapper = "") {
    int fds[2];
    if (::pipe(fds) != 0) return;
    // The game runs under timeout; when stop() ends timeout, the game is handed to us rather
    // than to init, so that stop() can wait for it to be gone (with its hold on the data folder).
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setpgid(0, 0);
      ::dup2(fds[1], STDOUT_FILENO);
      ::close(fds[0]);
      ::close(fds[1]);
      const std::string command = gameCommand(arguments, "", wrapper, timeoutSeconds);
      // exec: the shell becomes the game's timeout, in the group that stop() ends.
      ::execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    out_ = fds[0];
    ::fcntl(out_, F_SETFL, ::fcntl(out_, F_GETFL) | O_NONBLOCK);
  }
  ~BackgroundGame() { stop(); }
  BackgroundGame(const BackgroundGame&) = delete;
  BackgroundGame& operator=(const BackgroundGame&) = delete;

  // Waits until the output holds `text`; false when the game ends or the time is up first.
  bool waitFor(const std::string& text, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (output_.find(text) == std::string::npos) {
      std::array<char, 4096> buffer{};
      const ssize_t n = out_ >= 0 ? ::read(out_, buffer.data(), buffer.size()) : 0;
      if (n > 0) {
        output_.append(buffer.data(), static_cast<std::size_t>(n));
        continue;
      }
      if (n == 0 || std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  const std::string& output() const { return output_; }

  // Waits for the game to end by itself and gives all it wrote and its exit code.
  ProgramRun finish() {
    waitFor("\x01 never written", std::chrono::hours(1));  // reads to the end
    ProgramRun run;
    run.output = output_;
    if (pid_ > 0) {
      int status = 0;
      ::waitpid(pid_, &status, 0);
      run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      pid_ = -1;
    }
    return run;
  }

  void stop() {
    if (pid_ > 0) {
      ::kill(-pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      // The game itself, timeout's child, is ours now: reaped, it has let go of everything (a
      // busy machine could otherwise start the next copy before the killed one had ended).
      while (::waitpid(-pid_, nullptr, 0) > 0) {
      }
      pid_ = -1;
    }
    if (out_ >= 0) ::close(out_);
    out_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string output_;
};

}  // namespace testsupport
