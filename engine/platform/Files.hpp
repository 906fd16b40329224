#pragma once
// The game's data folder and safe file writes. The folder is $XDG_DATA_HOME/coatwork
// (default ~/.local/share/coatwork); `--data-dir` overrides it. Every write goes to a
// temporary file in the same folder that is synced and then renamed over the old one, so a
// crash leaves either the old or the new content, never a torn file; a temporary file that a
// kill left behind is removed by the next start (removeLeftoverTemporaries).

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

  enum class FolderLock { Held, HeldByAnother, Unavailable };
  // Takes an exclusive lock on the data folder itself (flock on the folder, so a read-only
  // folder can be locked too) and keeps it until the process ends: one copy of the game per
  // data folder. Held again for the same folder is a no-op; another folder releases the old
  // lock. Unavailable when the folder cannot be opened or the file system has no locks (the
  // game then plays without one); `why` says why.
  static FolderLock lockDataDir(std::string& why);

  // Removes the temporary files of ours that a run killed between a write and its rename left
  // in the data folder ("pluvo.json.tmp4242", ".write-probe-4242"), when they are older than
  // this process. Returns how many went. Only the holder of the folder's lock should call it.
  static int removeLeftoverTemporaries();

  // The data folder takes no writes this run (said once by whoever found it): a write to a file
  // in it then fails without a log line of its own (with `error`: "the data folder takes no
  // writes").
  static void setDataDirReadOnly(bool readOnly);

  // A file of the data folder by name; names with a path separator or ".." are refused.
  static std::optional<std::filesystem::path> dataFile(std::string_view name);

  // False when the file could not be written (the old one is then left as it was). Without
  // `error` the failure is logged here; with it, the reason goes there and the caller says it.
  static bool writeAtomic(const std::filesystem::path& file, std::string_view content, std::string* error = nullptr);
  // Called after every write that succeeded: where the data folder lives elsewhere than the
  // disk (the browser's IndexedDB), the backend stores it there. Nullptr removes it.
  static void setWrittenHook(std::function<void()> hook);
  static std::optional<std::string> readText(const std::filesystem::path& file);
};

}  // namespace engine
