#pragma once
// A program a test runs to its end through the shell: all it wrote and how it ended.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace testsupport {

struct ProgramRun {
  int exitCode = -1;  // -1: ended by a signal (or never started)
  std::string output;
};

// Runs the shell command `command` and waits for it to end; its output is what it writes to
// standard output (and to standard error, where the command ends in 2>&1).
inline ProgramRun runProgram(const std::string& command) {
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace testsupport
