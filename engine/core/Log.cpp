/*
 * Builds one line per message, keeps it in memory while a capture runs and prints it to stderr
 * unless silenced. One shared state holds the flags and the kept lines, and the functions that
 * touch it lock its mutex themselves, so none may be called with it held. LogCapture switches that
 * same state for its lifetime. Nothing is escaped on writing: text from outside has to go through
 * printable first.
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
  // Built on first use, so code that logs during static initialization finds it ready.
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
  // Kept without the level prefix, so a warning and an error with the same text look alike in a
  // capture.
  if (s.capturing) s.lines.push_back(line);
  if (!s.quiet) {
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
  // Lines are dropped here and not in stopCapture, so they can still be read after a capture ends.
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

// Counts lines, not occurrences: a line holding the needle twice adds one, and an empty needle
// matches every line.
std::size_t Log::capturedCount(std::string_view needle) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  std::size_t n = 0;
  for (const auto& l : s.lines)
    if (l.find(needle) != std::string::npos) ++n;
  return n;
}

LogCapture::LogCapture(bool quiet) {
  {
    // The inner scope releases the mutex before startCapture takes it; std::mutex is not
    // recursive, so holding on would deadlock.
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

namespace {

// The length of the well-formed UTF-8 sequence of a printable character starting at `i`, or 0.
std::size_t utf8Length(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xbf;  // the range of the first continuation byte
  // 0xc0 and 0xc1 are left out because they could only begin overlong forms of ASCII.
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;   // no overlong forms
    if (lead == 0xed) high = 0x9f;  // no surrogates
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;  // nothing beyond U+10FFFF
  } else {
    return 0;
  }
  // The length test comes first so that a sequence cut off by the end of the text, such as a final
  // 0xe2 0x82, is refused without reading past it.
  if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xbf) return 0;
  // U+0080 to U+009F are control characters too (a terminal takes U+009B for an escape).
  if (lead == 0xc2 && byte(i + 1) < 0xa0) return 0;
  return length;
}

}  // namespace

std::string printable(std::string_view text) {
  static const char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\\') {
      // Doubling keeps the output unambiguous: a byte 0x1b becomes \x1b, while those four
      // characters typed out become \\x1b.
      out += "\\\\";
      ++i;
    } else if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
      ++i;
    } else if (const std::size_t n = c >= 0x80 ? utf8Length(text, i) : 0) {
      out.append(text.substr(i, n));
      i += n;
    } else {
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 0xf];
      // Only one byte is consumed, so a valid character right after a bad byte is still
      // recognized.
      ++i;
    }
  }
  return out;
}

}  // namespace engine
