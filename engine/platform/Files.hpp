#pragma once
// The game's data folder and safe file writes. The folder is $XDG_DATA_HOME/coatwork
// (default ~/.local/share/coatwork); `--data-dir` overrides it. Every write goes to a
// temporary file in the same folder that is synced and then renamed over the old one, so a
// crash leaves either the old or the new content, never a torn file.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Files {
 public:
  static std::filesystem::path defaultDataDir();
  static const std::filesystem::path& dataDir();
  static void setDataDir(const std::filesystem::path& dir);
  // Creates the data folder if needed; false (and a log line) when it cannot be made.
  static bool ensureDataDir();
  // Why the data folder cannot hold the game's files: a file stands in its place, it cannot
  // be made, or nothing can be written in it (a read-only folder or disk). None when a file
  // can be made in it (tried with a probe that is removed again). Creates it when missing.
  static std::optional<std::string> unusableDataDir();

  // A file of the data folder by name; names with a path separator or ".." are refused.
  static std::optional<std::filesystem::path> dataFile(std::string_view name);

  static bool writeAtomic(const std::filesystem::path& file, std::string_view content);
  // Called after every write that succeeded: where the data folder lives elsewhere than the
  // disk (the browser's IndexedDB), the backend stores it there. Nullptr removes it.
  static void setWrittenHook(std::function<void()> hook);
  static std::optional<std::string> readText(const std::filesystem::path& file);
};

}  // namespace engine
