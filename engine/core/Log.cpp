/*
 * Formats log lines and sends them to stderr, to a capture buffer, or to both. One process-wide
 * state holds the quiet and capturing flags and the kept lines; its mutex guards them, and the
 * functions that touch them take the lock themselves. Captured lines stay readable after a capture
 * stops and are dropped when the next one starts.
 */
#include "engine/core/Log.hpp"

#include <cstdio>

namespace engine {
namespace {
struct LogState {
  std::mutex mutex;
  bool quiet = false;
  bool capturing = false;
  std::vector<std::string> lines;
};
LogState& state() {
  static LogState s;
  return s;
}
}  // namespace

void Log::info(std::string_view subsystem, std::string_view message) { write(LogLevel::Info, subsystem, message); }
void Log::warning(std::string_view subsystem, std::string_view message) {
  write(LogLevel::Warning, subsystem, message);
}
void Log::error(std::string_view subsystem, std::string_view message) { write(LogLevel::Error, subsystem, message); }

void Log::write(LogLevel level, std::string_view subsystem, std::string_view message) {
  std::string line;
  line.reserve(subsystem.size() + message.size() + 2);
  line.append(subsystem).append(": ").append(message);
  auto& s = state();
  std::lock_guard lock(s.mutex);
  if (s.capturing) s.lines.push_back(line);
  if (!s.quiet) {
    // The level prefix goes to stderr only; captured lines do not carry it.
    const char* prefix = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warn] " : "";
    std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
  }
}

void Log::setQuiet(bool quiet) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.quiet = quiet;
}

void Log::startCapture() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.capturing = true;
  s.lines.clear();
}

void Log::stopCapture() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.capturing = false;
}

std::vector<std::string> Log::captured() {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  return s.lines;
}

bool Log::capturedContains(std::string_view needle) { return capturedCount(needle) > 0; }

std::size_t Log::capturedCount(std::string_view needle) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  std::size_t n = 0;
  // Counts lines, not occurrences: a line that holds the needle twice adds one.
  for (const auto& l : s.lines)
    if (l.find(needle) != std::string::npos) ++n;
  return n;
}

LogCapture::LogCapture(bool quiet) {
  {
    // The inner block must release the lock before startCapture takes it again, because std::mutex
    // is not recursive and the thread would block on itself.
    auto& s = state();
    std::lock_guard lock(s.mutex);
    wasQuiet_ = s.quiet;
    if (quiet) s.quiet = true;
  }
  Log::startCapture();
}

LogCapture::~LogCapture() {
  Log::stopCapture();
  Log::setQuiet(wasQuiet_);
}

}  // namespace engine
