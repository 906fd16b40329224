#pragma once
// The development log: one line per event, prefixed with the subsystem that wrote it
// ("prefab: Walls/5x6/3.json: /children/2: unknown field \"sizex\""). Lines go to stderr;
// tests can capture them and read them back.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  static void info(std::string_view subsystem, std::string_view message);
  static void warning(std::string_view subsystem, std::string_view message);
  static void error(std::string_view subsystem, std::string_view message);
  static void write(LogLevel level, std::string_view subsystem, std::string_view message);

  // Silences stderr output (the lines are still captured when a capture runs).
  static void setQuiet(bool quiet);

  // Starts keeping every line written from now on; `captured` returns them ("subsystem: message").
  static void startCapture();
  static void stopCapture();
  static std::vector<std::string> captured();
  // True when some captured line contains `needle`.
  static bool capturedContains(std::string_view needle);
  static std::size_t capturedCount(std::string_view needle);
};

// Text from outside (a server's reply, a file) made fit for a log line: control characters and
// bytes that are not UTF-8 become \xNN (and a backslash \\), so a line never carries raw bytes
// that a terminal would act on; printable ASCII and well-formed UTF-8 stay as they are.
std::string printable(std::string_view text);

// Captures the log for the lifetime of the object (used by tests).
class LogCapture {
 public:
  explicit LogCapture(bool quiet = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  std::vector<std::string> lines() const { return Log::captured(); }
  bool contains(std::string_view needle) const { return Log::capturedContains(needle); }
  std::size_t count(std::string_view needle) const { return Log::capturedCount(needle); }

 private:
  bool wasQuiet_;
};

}  // namespace engine
