#pragma once
// Where the first window opens and how big it is, and what of it is remembered for the next
// start. Plain rules with no platform in them, so any backend and the tests use the same:
//
// - A size asked for on the command line wins (centred, windowed).
// - A remembered place and size is restored when it still lies inside the usable area of a
//   display (the screen without its panels and docks), with fullscreen as it was left; a
//   remembered size that no longer fits any display (a smaller monitor, a lower resolution)
//   is dropped.
// - Otherwise the window takes the default portrait size, shrunk, keeping its shape, until
//   it and the title bar and borders the window manager adds (frame*) fit the first
//   display's usable area, centred in it.
// - With no display known (an offscreen driver) the default size is used as it is.
//
// The remembered placement lives in the preference store under "window_x", "window_y",
// "window_width", "window_height" and "window_fullscreen" (0 or 1); load() gives nothing
// when a key is missing or a size is not positive.

#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace engine {

// A rectangle in the desktop's coordinates (points, origin at the top left, y down).
struct WindowRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool contains(const WindowRect& inner) const {
    return inner.x >= x && inner.y >= y && inner.x + inner.width <= x + width && inner.y + inner.height <= y + height;
  }
  bool operator==(const WindowRect&) const = default;
};

class WindowPlacement {
 public:
  // Room kept for what the window manager puts around the window: a title bar above,
  // borders at the sides and below.
  static constexpr int frameTop = 40;
  static constexpr int frameSide = 8;
  static constexpr int frameBottom = 8;

  struct Remembered {
    WindowRect rect;  // the window's own area, without the title bar, when it was windowed
    bool fullscreen = false;
    bool operator==(const Remembered&) const = default;
  };
  struct Choice {
    glm::ivec2 size{0};
    std::optional<glm::ivec2> position;  // none: centred by the platform
    bool fullscreen = false;
    bool restored = false;  // the remembered placement was taken
  };

  // `usableAreas` lists the displays' usable areas, the first display first.
  static Choice choose(glm::ivec2 defaultSize, std::optional<glm::ivec2> requested,
                       const std::optional<Remembered>& remembered, const std::vector<WindowRect>& usableAreas);
  // The default size shrunk, keeping its shape, to fit `area` with the window manager's frame.
  static glm::ivec2 fitted(glm::ivec2 size, const WindowRect& area);

  static std::optional<Remembered> load();
  static void store(const Remembered& placement);
};

}  // namespace engine
