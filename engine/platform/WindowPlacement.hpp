#pragma once
// Where the first window opens and how big it is, and what of it is remembered for the next
// start. Plain rules with no platform in them, so any backend and the tests use the same:
//
// - A size asked for on the command line wins (centred, windowed).
// - A remembered place and size is restored when it, with the frame it had (title bar and
//   borders), still lies inside the usable area of a display (the screen without its panels
//   and docks), with fullscreen as it was left; a remembered place that no longer fits any
//   display (a smaller monitor, a lower resolution, a panel moved over the title bar) is
//   dropped. A window left maximised opens maximised again, its windowed place kept for when
//   the player restores it.
// - Otherwise the window takes the default portrait size, shrunk, keeping its shape, until
//   it and the title bar and borders the window manager adds (frame*) fit the first
//   display's usable area, centred in it.
// - With no display known (an offscreen driver) the default size is used as it is.
//
// Positions are the window's own area (its drawable, without the frame), as the player's
// window manager reports them; framed() gives the frame around it.
//
// The remembered placement lives in the preference store under "window_x", "window_y",
// "window_width", "window_height" and "window_fullscreen" (0 or 1); load() gives nothing
// when one of them is missing or a size is not positive. The frame it had is kept under
// "window_frame_top", "_left", "_bottom" and "_right"; a store without them (or with a value
// out of range, which is logged) gives the frame* room instead. "window_maximized" (0 or 1)
// is 0 when missing.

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
  // The widest side of a frame a stored value may claim.
  static constexpr int maxFrameSide = 256;

  // What the window manager drew around the window, in points: none without a manager.
  struct Frame {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    bool operator==(const Frame&) const = default;
  };
  struct Remembered {
    WindowRect rect;  // the window's own area, without the title bar, when it was windowed
    bool fullscreen = false;
    Frame frame{frameTop, frameSide, frameBottom, frameSide};  // around `rect` when it was left
    bool maximized = false;
    bool operator==(const Remembered&) const = default;
  };
  struct Choice {
    glm::ivec2 size{0};
    std::optional<glm::ivec2> position;  // none: centred by the platform
    bool fullscreen = false;
    bool maximized = false;  // opens maximised, `position` and `size` its windowed place
    bool restored = false;   // the remembered placement was taken
    // The frame the window had when it was left; room for a usual one otherwise.
    Frame frame{frameTop, frameSide, frameBottom, frameSide};
  };

  // `usableAreas` lists the displays' usable areas, the first display first.
  static Choice choose(glm::ivec2 defaultSize, std::optional<glm::ivec2> requested,
                       const std::optional<Remembered>& remembered, const std::vector<WindowRect>& usableAreas);
  // The default size shrunk, keeping its shape, to fit `area` with the window manager's frame.
  static glm::ivec2 fitted(glm::ivec2 size, const WindowRect& area);
  // The rectangle the frame covers around the window's own area `window`.
  static WindowRect framed(const WindowRect& window, const Frame& frame);
  // Where `window` goes so that its frame lies on `area`, moved no further than that needs;
  // where the frame is bigger than the area, its top left corner (the title bar, the close
  // button) stays on it.
  static glm::ivec2 keptOn(const WindowRect& window, const Frame& frame, const WindowRect& area);
  // The position to ask for next when asking for `asked` put the window at `landed` instead
  // of `wanted`: a window manager that reads a requested position as its frame's (or adds
  // anything else) shifts every request by the same amount, which this takes back.
  static glm::ivec2 corrected(glm::ivec2 wanted, glm::ivec2 asked, glm::ivec2 landed);

  static std::optional<Remembered> load();
  static void store(const Remembered& placement);
};

}  // namespace engine
