/*
 * Computes window rectangles with plain integer arithmetic and keeps the last placement in Prefs.
 * store() writes the keys that load() reads back, and choose() takes what load() gave and tests it
 * against the usable areas, turning to fitted() when nothing remembered can be used. framed()
 * widens a window's own area to its outer rectangle, which choose() and keptOn() then compare with
 * an area. The functions share no state apart from those preference keys.
 */
#include "engine/platform/WindowPlacement.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/platform/Prefs.hpp"

namespace engine {

glm::ivec2 WindowPlacement::fitted(glm::ivec2 size, const WindowRect& area) {
  const int roomW = area.width - 2 * frameSide;
  const int roomH = area.height - frameTop - frameBottom;
  // This keeps the divisions below away from zero; the size comes back unchanged, so here it may
  // be bigger than the area.
  if (size.x <= 0 || size.y <= 0 || roomW <= 0 || roomH <= 0) return size;
  const double scale = std::min({1.0, static_cast<double>(roomW) / size.x, static_cast<double>(roomH) / size.y});
  // Rounded down, so the shrunk window never comes out a pixel too big.
  return {std::max(1, static_cast<int>(std::floor(size.x * scale))),
          std::max(1, static_cast<int>(std::floor(size.y * scale)))};
}

WindowRect WindowPlacement::framed(const WindowRect& window, const Frame& frame) {
  return {window.x - frame.left, window.y - frame.top, window.width + frame.left + frame.right,
          window.height + frame.top + frame.bottom};
}

// In an area of 1000 x 800 at 0,0, a 200 x 300 window at 900,100 with a 40/8/8/8 frame has its
// outer rectangle at 892,60, 216 wide. The right edge pulls x back to 1000 - 216 = 784, y stays,
// and the result is 792,100.
glm::ivec2 WindowPlacement::keptOn(const WindowRect& window, const Frame& frame, const WindowRect& area) {
  const WindowRect outer = framed(window, frame);
  // Right and bottom edges first, then the left and top ones, so that these win.
  int x = std::min(outer.x, area.x + area.width - outer.width);
  int y = std::min(outer.y, area.y + area.height - outer.height);
  x = std::max(x, area.x);
  y = std::max(y, area.y);
  // The clamped corner is the frame's, so the left and top sides are added to get back to the
  // window's own position.
  return {x + frame.left, y + frame.top};
}

// If 100,100 was wanted and asked for but the window landed at 108,140, the next request is 92,60,
// which the same shift of 8,40 brings to 100,100.
glm::ivec2 WindowPlacement::corrected(glm::ivec2 wanted, glm::ivec2 asked, glm::ivec2 landed) {
  return asked + (wanted - landed);
}

WindowPlacement::Choice WindowPlacement::choose(glm::ivec2 defaultSize, std::optional<glm::ivec2> requested,
                                                const std::optional<Remembered>& remembered,
                                                const std::vector<WindowRect>& usableAreas) {
  Choice choice;
  // A requested size is passed on without fitted(), and the remembered placement is not looked at.
  if (requested) {
    choice.size = *requested;
    return choice;
  }
  if (remembered) {
    // One area has to hold the whole outer rectangle, so a window that straddled two displays does
    // not fit. With no areas listed this is false too, and the remembered placement is dropped.
    const bool fits = std::any_of(usableAreas.begin(), usableAreas.end(), [&](const WindowRect& area) {
      return area.contains(framed(remembered->rect, remembered->frame));
    });
    if (fits) {
      choice.size = {remembered->rect.width, remembered->rect.height};
      choice.position = glm::ivec2(remembered->rect.x, remembered->rect.y);
      choice.fullscreen = remembered->fullscreen;
      choice.maximized = remembered->maximized;
      choice.restored = true;
      choice.frame = remembered->frame;
      return choice;
    }
  }
  if (usableAreas.empty()) {
    choice.size = defaultSize;
    return choice;
  }
  const WindowRect& area = usableAreas.front();
  choice.size = fitted(defaultSize, area);
  // Centred in the room left beside the frame, so the title bar is on the screen too.
  const int roomW = area.width - 2 * frameSide, roomH = area.height - frameTop - frameBottom;
  // The 270 x 480 window from a 1024 x 528 area at 0,0 goes to x = 8 + (1008 - 270) / 2 = 377 and
  // y = 40. The max matters when fitted() returned the size unchanged for lack of room: the window
  // then starts right after the frame's room instead of before it.
  choice.position = glm::ivec2(area.x + frameSide + std::max(0, (roomW - choice.size.x) / 2),
                               area.y + frameTop + std::max(0, (roomH - choice.size.y) / 2));
  return choice;
}

std::optional<WindowPlacement::Remembered> WindowPlacement::load() {
  for (const char* key : {"window_x", "window_y", "window_width", "window_height", "window_fullscreen"})
    if (!Prefs::hasKey(key)) return std::nullopt;
  Remembered r;
  r.rect = {Prefs::getInt("window_x"), Prefs::getInt("window_y"), Prefs::getInt("window_width"),
            Prefs::getInt("window_height")};
  r.fullscreen = Prefs::getInt("window_fullscreen") != 0;
  // Only the size is checked here. x and y are taken as stored, negative ones included, and
  // choose() decides whether they still lie on a display.
  if (r.rect.width <= 0 || r.rect.height <= 0) return std::nullopt;
  r.maximized = Prefs::hasKey("window_maximized") && Prefs::getInt("window_maximized") != 0;
  // Kept since the frame is remembered too; stores from before have the frame* room.
  const char* frameKeys[4] = {"window_frame_top", "window_frame_left", "window_frame_bottom", "window_frame_right"};
  // The frame is taken only when all four sides are stored; otherwise r.frame keeps the default
  // from its initialiser and the rest of the placement still counts.
  if (std::all_of(std::begin(frameKeys), std::end(frameKeys), [](const char* key) { return Prefs::hasKey(key); })) {
    // The braces fill Frame by position, so frameKeys must stay in its member order: top, left,
    // bottom, right.
    const Frame f{Prefs::getInt(frameKeys[0]), Prefs::getInt(frameKeys[1]), Prefs::getInt(frameKeys[2]),
                  Prefs::getInt(frameKeys[3])};
    // A title bar of a few hundred points is no frame any window manager draws.
    const auto sane = [](int side) { return side >= 0 && side <= maxFrameSide; };
    if (sane(f.top) && sane(f.left) && sane(f.bottom) && sane(f.right)) {
      r.frame = f;
    } else {
      Log::warning("window", "the remembered window frame " + std::to_string(f.top) + "/" + std::to_string(f.left) +
                                 "/" + std::to_string(f.bottom) + "/" + std::to_string(f.right) +
                                 " (top/left/bottom/right) is out of range; room for a usual frame is kept instead");
    }
  }
  return r;
}

// A key renamed or dropped here must change in load() as well, since a missing position, size or
// fullscreen key makes load() reject the whole placement.
void WindowPlacement::store(const Remembered& placement) {
  Prefs::batch([&] {
    Prefs::setInt("window_x", placement.rect.x);
    Prefs::setInt("window_y", placement.rect.y);
    Prefs::setInt("window_width", placement.rect.width);
    Prefs::setInt("window_height", placement.rect.height);
    Prefs::setInt("window_fullscreen", placement.fullscreen ? 1 : 0);
    Prefs::setInt("window_maximized", placement.maximized ? 1 : 0);
    Prefs::setInt("window_frame_top", placement.frame.top);
    Prefs::setInt("window_frame_left", placement.frame.left);
    Prefs::setInt("window_frame_bottom", placement.frame.bottom);
    Prefs::setInt("window_frame_right", placement.frame.right);
  });
}

}  // namespace engine
