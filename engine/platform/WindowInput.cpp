#include "engine/platform/WindowInput.hpp"

#include <algorithm>
#include <utility>

#include "engine/platform/Device.hpp"

namespace engine {

namespace {

// The pointer goes into the touches container, so it should not be kept across an added touch.
Touch* findTouch(int id) {
  auto& touches = Input::state().touches;
  auto it = std::find_if(touches.begin(), touches.end(), [id](const Touch& t) { return t.fingerId == id; });
  return it == touches.end() ? nullptr : &*it;
}

}  // namespace

void WindowInput::setSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  // At least 1 each way, so that toScreen() never divides by zero.
  windowSize_ = glm::vec2(std::max(windowSize.x, 1), std::max(windowSize.y, 1));
  drawableSize_ = glm::vec2(std::max(drawableSize.x, 1), std::max(drawableSize.y, 1));
}

glm::vec2 WindowInput::toScreen(glm::vec2 p) const {
  // With a 540x960 window and a 1080x1920 drawable the scale is 2, so the point (100, 60) becomes
  // (200, 1800).
  const glm::vec2 scale = drawableSize_ / windowSize_;
  return {p.x * scale.x, (windowSize_.y - p.y) * scale.y};
}

void WindowInput::beginFrame() {
  Input::beginFrame();
  auto& s = Input::state();
  if (deferredMouse_) s.mouse = *std::exchange(deferredMouse_, std::nullopt);
  if (deferredMouseUp_) {
    deferredMouseUp_ = false;
    s.mouseUp = true;
    s.mouseHeld = false;
  }
  for (const auto& [id, position] : deferredMoves_) {
    if (Touch* t = findTouch(id); t && position != t->position) {
      t->deltaPosition += position - t->position;
      t->position = position;
      t->phase = TouchPhase::Moved;
    }
  }
  deferredMoves_.clear();
  for (const auto& [id, position] : deferredEnds_) {
    if (Touch* t = findTouch(id)) {
      t->deltaPosition += position - t->position;
      t->position = position;
      t->phase = TouchPhase::Ended;
    }
  }
  deferredEnds_.clear();
}

void WindowInput::touchEvent(int id, glm::vec2 screen, bool down, bool up) {
  auto& touches = Input::state().touches;
  Touch* t = findTouch(id);
  if (down) {
    if (t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled) return;
    if (t) {
      // A new press in the frame the previous one ended: the old touch is replaced.
      *t = Touch{id, screen, glm::vec2(0.0f), TouchPhase::Began};
    } else {
      touches.push_back(Touch{id, screen, glm::vec2(0.0f), TouchPhase::Began});
    }
    return;
  }
  if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
  if (up) {
    if (t->phase == TouchPhase::Began) {
      deferredEnds_[id] = screen;
      return;
    }
    t->deltaPosition += screen - t->position;
    t->position = screen;
    t->phase = TouchPhase::Ended;
    return;
  }
  // A touch that began this frame keeps its Began phase and place; its next frame reports the
  // motion.
  if (t->phase == TouchPhase::Began) {
    deferredMoves_[id] = screen;
    return;
  }
  if (screen == t->position) return;
  t->deltaPosition += screen - t->position;
  t->position = screen;
  t->phase = TouchPhase::Moved;
}

void WindowInput::mouseButton(bool down, glm::vec2 windowPosition, bool synthesizedFromTouch) {
  auto& s = Input::state();
  const glm::vec2 screen = toScreen(windowPosition);
  if (down) {
    s.mouse = screen;
    s.mouseDown = true;
    s.mouseHeld = true;
    deferredMouse_.reset();
    deferredMouseUp_ = false;
  } else if (s.mouseDown) {
    // Pressed and released in one frame: the release shows next frame, after the press and
    // where it was made.
    deferredMouse_ = screen;
    deferredMouseUp_ = true;
  } else {
    s.mouse = screen;
    if (s.mouseHeld) {
      s.mouseUp = true;
      s.mouseHeld = false;
    }
  }
  // Real fingers are handled as touches already; their synthesized mouse twins are not.
  if (Device::isMobile() && !synthesizedFromTouch) touchEvent(0, screen, down, !down);
}

void WindowInput::mouseMove(glm::vec2 windowPosition, bool synthesizedFromTouch) {
  const glm::vec2 screen = toScreen(windowPosition);
  // Pressed this frame, the pointer stays where it was pressed until the next one.
  if (Input::state().mouseDown)
    deferredMouse_ = screen;
  else
    Input::state().mouse = screen;
  if (Device::isMobile() && !synthesizedFromTouch && Input::state().mouseHeld) touchEvent(0, screen, false, false);
}

void WindowInput::key(Key k, bool down, bool repeat) {
  auto& s = Input::state();
  const auto i = static_cast<int>(k);
  if (down && !repeat) s.keysDown[i] = true;
  s.keysHeld[i] = down;
}

void WindowInput::padButton(int /*pad*/, PadButton button, bool down) {
  const Key k = Gamepad::keyFor(button);
  if (k != Key::Count) key(k, down, false);
}

void WindowInput::padStick(int pad, glm::vec2 position) {
  // A push is a press and its release at once: the game reads presses, and the stick held
  // over must not look like a key held down.
  if (auto k = sticks_[pad].move(position)) {
    key(*k, true, false);
    key(*k, false, false);
  }
}

void WindowInput::padPolled(int pad, const PadButtons& held, glm::vec2 stick) {
  PadButtons& before = polled_[pad];
  for (std::size_t b = 0; b < held.size(); ++b) {
    if (held[b] != before[b]) padButton(pad, static_cast<PadButton>(b), held[b]);
  }
  before = held;
  padStick(pad, stick);
}

void WindowInput::padRemoved(int pad) {
  sticks_.erase(pad);
  polled_.erase(pad);
  for (int b = 0; b < static_cast<int>(PadButton::Count); ++b) padButton(pad, static_cast<PadButton>(b), false);
}

int WindowInput::touchIdFor(std::int64_t fingerId, bool allocate) {
  if (auto it = fingerIds_.find(fingerId); it != fingerIds_.end()) return it->second;
  if (!allocate) return -1;
  // The lowest id not in use, so that the first finger on the glass is touch 0 again.
  int id = 0;
  // The scan restarts after each hit because the map has no order, and an entry already passed may
  // hold the next number. With 0 and 2 in use, 0 is taken, and the second scan finds 1 free.
  for (bool taken = true; taken;) {
    taken = false;
    for (const auto& [finger, used] : fingerIds_) {
      if (used == id) {
        taken = true;
        ++id;
        break;
      }
    }
  }
  fingerIds_[fingerId] = id;
  return id;
}

void WindowInput::finger(std::int64_t fingerId, bool down, bool up, glm::vec2 normalized) {
  const glm::vec2 screen{normalized.x * drawableSize_.x, (1.0f - normalized.y) * drawableSize_.y};
  // Only a press gives out a number; a move or release of an unknown finger gets -1 and is
  // dropped.
  const int id = touchIdFor(fingerId, down);
  if (id < 0) return;
  touchEvent(id, screen, down, up);
  if (up) fingerIds_.erase(fingerId);
}

void WindowInput::fingerCanceled(std::int64_t fingerId) {
  const int id = touchIdFor(fingerId, false);
  if (id < 0) return;
  fingerIds_.erase(fingerId);
  deferredMoves_.erase(id);
  deferredEnds_.erase(id);
  if (Touch* t = findTouch(id); t && t->phase != TouchPhase::Ended) t->phase = TouchPhase::Canceled;
}

void WindowInput::focusLost() {
  auto& s = Input::state();
  for (auto& t : s.touches) {
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) t.phase = TouchPhase::Canceled;
  }
  deferredMoves_.clear();
  deferredEnds_.clear();
  fingerIds_.clear();
  deferredMouseUp_ = false;
  if (s.mouseHeld) {
    s.mouseHeld = false;
    s.mouseUp = true;
  }
  std::fill(std::begin(s.keysHeld), std::end(s.keysHeld), false);
}

}  // namespace engine
