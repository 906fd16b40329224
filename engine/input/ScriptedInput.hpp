#pragma once
// Input for tests and the autoplay: events queued frame by frame, applied at the start of
// each frame exactly as the window would apply real ones. A platform may deliver them through
// its own event path instead (the browser build sends them through the page as touch and
// mouse events) by overriding deliver().

#include <deque>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"

namespace engine {

class ScriptedInput : public System {
 public:
  // With ownsFrame, this is the frame's only input source and starts each frame's input;
  // without, its events are added to what the window delivered.
  explicit ScriptedInput(bool ownsFrame = true) : ownsFrame_(ownsFrame) {}
  const char* name() const override { return "scripted-input"; }
  void beginFrame() override;

  // Each call adds an event to the frame `framesAhead` frames from the next one (0: the next
  // frame). Positions are screen pixels, origin lower left.
  void touchBegin(glm::vec2 pos, int framesAhead = 0, int finger = 0);
  void touchMove(glm::vec2 pos, int framesAhead = 0, int finger = 0);
  void touchEnd(glm::vec2 pos, int framesAhead = 0, int finger = 0);
  void touchCancel(int framesAhead = 0, int finger = 0);
  void mouseMove(glm::vec2 pos, int framesAhead = 0);
  void mouseDown(glm::vec2 pos, int framesAhead = 0);
  void mouseUp(glm::vec2 pos, int framesAhead = 0);
  void keyPress(Key key, int framesAhead = 0);

  // A press at `from`, moves over `frames` frames to `to`, and a release there; returns the
  // number of frames the gesture spans.
  int mouseDrag(glm::vec2 from, glm::vec2 to, int frames, int framesAhead = 0);
  int touchDrag(glm::vec2 from, glm::vec2 to, int frames, int framesAhead = 0);

  bool pending() const { return !frames_.empty(); }

 protected:
  enum class Type { TouchBegin, TouchMove, TouchEnd, TouchCancel, MouseMove, MouseDown, MouseUp, KeyPress };
  struct Ev {
    Type type;
    glm::vec2 pos{0.0f};
    int finger = 0;
    Key key = Key::Count;
  };
  // One frame's events, in the order they were queued; by default straight into Input.
  virtual void deliver(const std::vector<Ev>& events);

 private:
  void push(int framesAhead, Ev e);
  std::deque<std::vector<Ev>> frames_;
  bool ownsFrame_ = true;
};

}  // namespace engine
