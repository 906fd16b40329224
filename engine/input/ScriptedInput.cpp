/*
 * Queues synthetic touch, mouse and key events by frame and plays them into the shared Input
 * state. The queueing calls go through push(), which files each event in the slot of its frame;
 * beginFrame() takes the front slot and hands it to deliver(). As one slot leaves the queue per
 * frame, framesAhead counts from the next beginFrame() and not from the start of the script.
 */
#include "engine/input/ScriptedInput.hpp"

#include <algorithm>

namespace engine {

void ScriptedInput::push(int framesAhead, Ev e) {
  // Negative offsets count as 0. On an empty queue an offset of 3 makes four slots, and the first
  // three pass as frames without events.
  const auto index = static_cast<std::size_t>(std::max(0, framesAhead));
  if (frames_.size() <= index) frames_.resize(index + 1);
  frames_[index].push_back(e);
}

void ScriptedInput::touchBegin(glm::vec2 pos, int framesAhead, int finger) {
  push(framesAhead, {Type::TouchBegin, pos, finger});
}
void ScriptedInput::touchMove(glm::vec2 pos, int framesAhead, int finger) {
  push(framesAhead, {Type::TouchMove, pos, finger});
}
void ScriptedInput::touchEnd(glm::vec2 pos, int framesAhead, int finger) {
  push(framesAhead, {Type::TouchEnd, pos, finger});
}
void ScriptedInput::touchCancel(int framesAhead, int finger) { push(framesAhead, {Type::TouchCancel, {}, finger}); }
void ScriptedInput::mouseMove(glm::vec2 pos, int framesAhead) { push(framesAhead, {Type::MouseMove, pos}); }
void ScriptedInput::mouseDown(glm::vec2 pos, int framesAhead) { push(framesAhead, {Type::MouseDown, pos}); }
void ScriptedInput::mouseUp(glm::vec2 pos, int framesAhead) { push(framesAhead, {Type::MouseUp, pos}); }
void ScriptedInput::keyPress(Key key, int framesAhead) { push(framesAhead, {Type::KeyPress, {}, 0, key}); }

// With frames = 4 and framesAhead = 0 the press is in slot 0, the moves in slots 1 to 4 and the
// release in slot 5; the result is 6, the offset at which a next gesture can start.
int ScriptedInput::mouseDrag(glm::vec2 from, glm::vec2 to, int frames, int framesAhead) {
  frames = std::max(1, frames);
  mouseDown(from, framesAhead);
  for (int i = 1; i <= frames; ++i)
    mouseMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)), framesAhead + i);
  mouseUp(to, framesAhead + frames + 1);
  return frames + 2;
}

int ScriptedInput::touchDrag(glm::vec2 from, glm::vec2 to, int frames, int framesAhead) {
  frames = std::max(1, frames);
  touchBegin(from, framesAhead);
  for (int i = 1; i <= frames; ++i)
    touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)), framesAhead + i);
  touchEnd(to, framesAhead + frames + 1);
  return frames + 2;
}

void ScriptedInput::beginFrame() {
  // Comes before the empty check so that last frame's edges are cleared even when nothing is
  // queued.
  if (ownsFrame_) Input::beginFrame();
  if (frames_.empty()) return;
  const auto events = std::move(frames_.front());
  frames_.pop_front();
  deliver(events);
}

void ScriptedInput::deliver(const std::vector<Ev>& events) {
  auto& s = Input::state();
  auto touch = [&](int finger) -> Touch* {
    for (auto& t : s.touches)
      if (t.fingerId == finger) return &t;
    return nullptr;
  };
  for (const Ev& e : events) {
    switch (e.type) {
      case Type::TouchBegin: {
        Touch t;
        t.fingerId = e.finger;
        t.position = e.pos;
        t.phase = TouchPhase::Began;
        // A finger still in the list is overwritten, so its id does not appear twice.
        if (Touch* old = touch(e.finger))
          *old = t;
        else
          s.touches.push_back(t);
        break;
      }
      case Type::TouchMove:
        if (Touch* t = touch(e.finger)) {
          t->deltaPosition = e.pos - t->position;
          t->position = e.pos;
          // A touch that began in this same frame stays Began, or readers would miss its start.
          if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        }
        break;
      case Type::TouchEnd:
        if (Touch* t = touch(e.finger)) {
          t->position = e.pos;
          // The ended touch stays listed for this frame; the next Input::beginFrame() erases it.
          t->phase = TouchPhase::Ended;
        }
        break;
      case Type::TouchCancel:
        if (Touch* t = touch(e.finger)) t->phase = TouchPhase::Canceled;
        break;
      case Type::MouseMove: s.mouse = e.pos; break;
      case Type::MouseDown:
        s.mouse = e.pos;
        s.mouseDown = true;
        s.mouseHeld = true;
        break;
      case Type::MouseUp:
        s.mouse = e.pos;
        s.mouseUp = true;
        s.mouseHeld = false;
        break;
      case Type::KeyPress: s.keysDown[static_cast<int>(e.key)] = true; break;
    }
  }
}

}  // namespace engine
