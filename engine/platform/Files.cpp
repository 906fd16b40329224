#include "engine/platform/Files.hpp"

#include <fcntl.h>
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
fs::path& dataDirStorage() {
  static fs::path dir;
  return dir;
}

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

void Files::setDataDir(const fs::path& dir) { dataDirStorage() = dir; }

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
  const fs::path probe = dir / (".write-probe-" + std::to_string(::getpid()));
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return std::string("nothing can be written in it: ") + std::strerror(errno);
  ::close(fd);
  fs::remove(probe, ec);
  return std::nullopt;
}

std::optional<fs::path> Files::dataFile(std::string_view name) {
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

bool Files::writeAtomic(const fs::path& file, std::string_view content) {
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  const fs::path tmp = file.string() + ".tmp" + std::to_string(::getpid());
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::error("files", "cannot write " + tmp.string() + ": " + std::strerror(errno));
    return false;
  }
  const bool ok = writeAll(fd, content) && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok) {
    Log::error("files", "cannot write " + tmp.string() + ": " + std::strerror(errno));
    fs::remove(tmp, ec);
    return false;
  }
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    Log::error("files", "cannot replace " + file.string() + ": " + std::strerror(errno));
    fs::remove(tmp, ec);
    return false;
  }
  // The rename itself must reach the disk too.
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  if (writtenHook()) writtenHook()();
  return true;
}

std::optional<std::string> Files::readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace engine
