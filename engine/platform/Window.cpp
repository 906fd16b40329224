/*
 * Keeps track of the current window and turns screenshot requests into PNG files. A request only
 * stores a path; prepare() then reports that a frame is needed, and endFrame() takes the path,
 * reads the pixels, writes them and swaps. Writing goes through memory and a temporary file, with
 * the target checked both before the encoding and just before the rename.
 */
#include "engine/platform/Window.hpp"

#include <stb_image_write.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {

Window::Window() { current_ = this; }

Window::~Window() {
  // A window constructed later has already made itself current; destroying the older one must not
  // clear that.
  if (current_ == this) current_ = nullptr;
}

void Window::endFrame() {
  std::string path;
  if (!screenshotPath_.empty()) {
    // The exchange empties the request, so one request gives one picture, even when writing fails.
    // A requested picture also disarms the one meant for quitting.
    path = std::exchange(screenshotPath_, {});
    quitScreenshotPath_.clear();
  } else if (!quitScreenshotPath_.empty() && Runtime::current() && Runtime::current()->quitRequested()) {
    path = std::exchange(quitScreenshotPath_, {});
  }
  if (!path.empty()) {
    lastScreenshotOk_ = writePng(path, readPixels());
    if (lastScreenshotOk_) Log::info("window", "screenshot written to " + path);
  }
  swap();
  redraw_ = false;
}

bool Window::prepare() {
  // The same condition as in endFrame(), so the quitting frame counts as needed even when nothing
  // else changed. Once endFrame() has taken the path, this is false again.
  const bool quitting = !quitScreenshotPath_.empty() && Runtime::current() && Runtime::current()->quitRequested();
  return redraw_ || !screenshotPath_.empty() || quitting;
}

void Window::requestScreenshot(std::string path) {
  if (path.empty()) {
    Log::warning("window", "a screenshot needs a file name");
    return;
  }
  screenshotPath_ = std::move(path);
}

void Window::requestScreenshotOnQuit(std::string path) {
  if (path.empty()) {
    Log::warning("window", "a screenshot needs a file name");
    return;
  }
  quitScreenshotPath_ = std::move(path);
}

std::optional<std::string> Window::unusableScreenshotTarget(const std::string& path) {
  struct stat st {};
  // lstat looks at a link itself; stat would follow it and report a link to a regular file as
  // regular. ENOENT also comes back when the folder is missing, which then shows up as a failing
  // mkstemp in writePng().
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return std::nullopt;  // a new file
    return std::string("it cannot be looked at: ") + std::strerror(errno);
  }
  if (S_ISREG(st.st_mode)) return std::nullopt;
  if (S_ISLNK(st.st_mode)) return std::string("it is a symbolic link; name the file itself");
  if (S_ISDIR(st.st_mode)) return std::string("it is a folder; name a file in it");
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return std::string("it is a device, not a file");
  if (S_ISFIFO(st.st_mode)) return std::string("it is a pipe, not a file");
  return std::string("it is not a regular file");
}

namespace {

void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<unsigned char>*>(context);
  const auto* bytes = static_cast<const unsigned char*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

bool writeAllTo(int fd, const std::vector<unsigned char>& bytes) {
  std::size_t done = 0;
  // write() may take only part of the bytes: if 4096 of 10000 are taken, the next call starts at
  // offset 4096 with 5904 left. A call interrupted by a signal is repeated.
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool Window::writePng(const std::string& path, const PixelBuffer& pixels) {
  if (pixels.empty()) {
    Log::error("window", "screenshot " + path + ": there are no pixels to write");
    return false;
  }
  if (const auto why = unusableScreenshotTarget(path)) {
    Log::error("window", "screenshot " + path + ": " + *why);
    return false;
  }
  std::vector<unsigned char> png;
  // Four bytes per pixel with no padding between rows: a width of 540 gives a stride of 2160
  // bytes.
  if (!stbi_write_png_to_func(appendBytes, &png, pixels.width, pixels.height, 4, pixels.rgba.data(),
                              pixels.width * 4)) {
    Log::error("window", "screenshot " + path + ": the picture could not be encoded");
    return false;
  }
  // Written to a new file of its own beside the target (never through a link planted under its
  // name) and renamed over the target, so an old file is never left half-written.
  std::string temporary = path + ".tmpXXXXXX";
  // mkstemp puts the real name into `temporary` in place, and the later rename and removals use
  // it.
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    Log::error("window", "screenshot " + path + ": the file could not be written: " + std::strerror(errno));
    return false;
  }
  ::fchmod(fd, 0644);
  const bool written = writeAllTo(fd, png);
  // Saved at once, because close() may change errno before the message is made.
  const int writeErrno = errno;
  ::close(fd);
  std::error_code ignored;
  if (!written) {
    Log::error("window", "screenshot " + path + ": the file could not be written: " + std::strerror(writeErrno));
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  // What stands at the path may have changed since the check above.
  if (const auto why = unusableScreenshotTarget(path)) {
    Log::error("window", "screenshot " + path + ": " + *why);
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  // Both names are in the same folder, so the rename replaces the target in one step without
  // copying.
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    Log::error("window", "screenshot " + path + ": " + std::strerror(errno));
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  return true;
}

}  // namespace engine
