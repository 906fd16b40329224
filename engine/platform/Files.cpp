/*
 * Finds, checks and locks the game's data folder and replaces files as whole units. The folder,
 * its read-only flag, the held lock and the written hook are process-wide values behind small
 * accessor functions. Set the folder first, since that clears the read-only flag, and take the
 * lock before sweeping leftovers, since the sweep goes by name, file type and age alone. The
 * temporary names made by the writers and the pattern the sweep looks for must change together.
 */
#include "engine/platform/Files.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Log.hpp"

namespace fs = std::filesystem;

namespace engine {
namespace {
// Empty means not chosen yet; dataDir() then fills in the default.
fs::path& dataDirStorage() {
  static fs::path dir;
  return dir;
}

// When this process began, as the file system's clock tells it: a temporary file older than
// this was left by an earlier run.
const fs::file_time_type processStart = fs::file_time_type::clock::now();

// A name our own writes give a temporary file: "<name>.tmp<digits>" (writeAtomic) or
// ".write-probe-<digits>" (unusableDataDir).
bool isOurTemporaryName(const std::string& name) {
  const auto digitsAfter = [&](std::size_t from) {
    return from < name.size() && name.find_first_not_of("0123456789", from) == std::string::npos;
  };
  if (name.rfind(".write-probe-", 0) == 0) return digitsAfter(std::string(".write-probe-").size());
  // At least one digit must follow and something must precede: "a.tmp12" matches, while "a.tmp",
  // "a.tmp12x" and ".tmp12" do not.
  const std::size_t tmp = name.rfind(".tmp");
  return tmp != std::string::npos && tmp > 0 && digitsAfter(tmp + 4);
}

bool& dataDirReadOnly() {
  static bool readOnly = false;
  return readOnly;
}

// The lock lasts as long as this descriptor stays open; -1 means none is held.
struct HeldLock {
  fs::path dir;
  int fd = -1;
};

HeldLock& heldLock() {
  static HeldLock lock;
  return lock;
}

// write() may take only part of the data, so this loops until nothing is left. On false, errno
// holds the reason and part of the content may already be in the file.
bool writeAll(int fd, std::string_view content) {
  const char* p = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}
}  // namespace

fs::path Files::defaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored and HOME is tried next.
  if (xdg && *xdg == '/') return fs::path(xdg) / "coatwork";
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".local" / "share" / "coatwork";
  return fs::temp_directory_path() / "coatwork";
}

const fs::path& Files::dataDir() {
  auto& dir = dataDirStorage();
  if (dir.empty()) dir = defaultDataDir();
  return dir;
}

void Files::setDataDir(const fs::path& dir) {
  dataDirStorage() = dir;
  // The flag described the previous folder. A lock on that one stays until lockDataDir() is called
  // again.
  dataDirReadOnly() = false;
}

void Files::setDataDirReadOnly(bool readOnly) { dataDirReadOnly() = readOnly; }

bool Files::ensureDataDir() {
  std::error_code ec;
  fs::create_directories(dataDir(), ec);
  if (ec) {
    Log::error("files", "cannot create the data folder " + dataDir().string() + ": " + ec.message());
    return false;
  }
  return true;
}

std::optional<std::string> Files::unusableDataDir() {
  const fs::path& dir = dataDir();
  std::error_code ec;
  if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) return std::string("a file is in its place, not a folder");
  fs::create_directories(dir, ec);
  if (ec) return "it cannot be made: " + ec.message();
  // Creating a real file also finds a read-only disk, which permission bits would not show. O_EXCL
  // makes sure an existing file is never opened as the probe.
  const fs::path probe = dir / (".write-probe-" + std::to_string(::getpid()));
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return std::string("nothing can be written in it: ") + std::strerror(errno);
  ::close(fd);
  fs::remove(probe, ec);
  return std::nullopt;
}

Files::FolderLock Files::lockDataDir(std::string& why) {
  HeldLock& held = heldLock();
  const fs::path& dir = dataDir();
  if (held.fd >= 0 && held.dir == dir) return FolderLock::Held;
  if (held.fd >= 0) {
    ::close(held.fd);  // closing the last descriptor releases the lock
    // Cleared at once, so that a failure below does not leave a closed descriptor recorded as a
    // lock.
    held.fd = -1;
  }
  // O_CLOEXEC: a program the game starts (the browser) must not keep the folder locked.
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    why = std::string("the folder cannot be opened: ") + std::strerror(errno);
    return FolderLock::Unavailable;
  }
  int rc = 0;
  // LOCK_NB makes a taken lock fail at once with EWOULDBLOCK instead of waiting; only an
  // interrupting signal is retried.
  while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc != 0) {
    // Kept because close() may change errno.
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
      why = "another process holds it";
      return FolderLock::HeldByAnother;
    }
    why = std::string("it cannot be locked: ") + std::strerror(error);
    return FolderLock::Unavailable;
  }
  held.dir = dir;
  held.fd = fd;
  return FolderLock::Held;
}

int Files::removeLeftoverTemporaries() {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(dataDir(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Separate from `ec`, so trouble with one file skips that file and does not end the loop.
    std::error_code fileEc;
    if (!isOurTemporaryName(name) || !it->is_regular_file(fileEc)) continue;
    const auto written = fs::last_write_time(it->path(), fileEc);
    // Spares what this process is writing itself; a file whose age cannot be read stays as well.
    if (fileEc || written >= processStart) continue;
    if (fs::remove(it->path(), fileEc)) {
      ++removed;
      Log::info("files", "removed " + it->path().string() + ", left by a run that ended while writing");
    }
  }
  return removed;
}

std::optional<fs::path> Files::dataFile(std::string_view name) {
  // The test for ".." looks anywhere in the name, so "a..b" is refused too.
  if (name.empty() || name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
      name.find("..") != std::string_view::npos || name.find('\0') != std::string_view::npos) {
    Log::error("files", "refused data file name \"" + std::string(name) + "\"");
    return std::nullopt;
  }
  return dataDir() / std::string(name);
}

namespace {
std::function<void()>& writtenHook() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace

void Files::setWrittenHook(std::function<void()> hook) { writtenHook() = std::move(hook); }

bool Files::writeAtomic(const fs::path& file, std::string_view content, std::string* error) {
  const auto fail = [&](const std::string& why) {
    if (error)
      *error = why;
    else
      Log::error("files", why);
    return false;
  };
  if (dataDirReadOnly() && file.parent_path() == dataDir()) {
    if (error) *error = "the data folder takes no writes";
    return false;
  }
  std::error_code ec;
  // The result is not looked at: if the folder is missing, the open below fails and reports it.
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  // Being in the same folder keeps it on the same file system, which rename() needs; the process
  // id keeps two processes from sharing one temporary file.
  const fs::path tmp = file.string() + ".tmp" + std::to_string(::getpid());
  // O_NOFOLLOW: a link planted under the temporary name is not written through.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return fail("cannot write " + tmp.string() + ": " + std::strerror(errno));
  // Synced before the rename, or a crash could leave the final name on content that never reached
  // the disk.
  const bool ok = writeAll(fd, content) && ::fsync(fd) == 0;
  const int writeErrno = errno;
  ::close(fd);
  if (!ok) {
    fs::remove(tmp, ec);
    return fail("cannot write " + tmp.string() + ": " + std::strerror(writeErrno));
  }
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    const int renameErrno = errno;
    fs::remove(tmp, ec);
    return fail("cannot replace " + file.string() + ": " + std::strerror(renameErrno));
  }
  // The rename itself must reach the disk too.
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  // The new content is already in place, so failing to open or sync the folder does not turn the
  // result into false.
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  // Runs inside this call, before it returns; a hook that itself calls writeAtomic() would be
  // called again.
  if (writtenHook()) writtenHook()();
  return true;
}

std::optional<std::string> Files::readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Nullopt means the file could not be opened; an empty file gives an empty string.
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace engine
