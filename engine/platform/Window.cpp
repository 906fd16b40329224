#include "engine/platform/Window.hpp"

#include <stb_image_write.h>

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {

Window::Window() { current_ = this; }

Window::~Window() {
  if (current_ == this) current_ = nullptr;
}

void Window::endFrame() {
  std::string path;
  if (!screenshotPath_.empty()) {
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

bool Window::writePng(const std::string& path, const PixelBuffer& pixels) {
  if (pixels.empty()) {
    Log::error("window", "screenshot " + path + ": there are no pixels to write");
    return false;
  }
  // Written beside the target and renamed over it, so an old file is never left half-written.
  const std::string temporary = path + ".tmp";
  if (!stbi_write_png(temporary.c_str(), pixels.width, pixels.height, 4, pixels.rgba.data(), pixels.width * 4)) {
    Log::error("window", "screenshot " + path + ": the file could not be written");
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    Log::error("window", "screenshot " + path + ": " + ec.message());
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace engine
