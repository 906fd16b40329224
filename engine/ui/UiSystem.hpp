#pragma once
// The UI's part of the frame:
//   advance - this frame's presses and releases become pointer events (after the
//             components' update, so that the Input of the frame is complete whatever
//             order the systems were added in);
//   render  - draws every canvas, when made with GL (after the 3D pass);
//   gui     - the immediate-mode GUI pass: a Layout and a Repaint event to every active
//             ImmediateGui; with GL its rectangles are drawn over everything.
// Headless, layout, hit testing, events and the GUI pass work the same; nothing is drawn.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/GuiEvent.hpp"
#include "engine/ui/UiLayout.hpp"

namespace engine {

class UiRenderer;

class UiSystem final : public System {
 public:
  enum class Mode { Headless, Gl };
  explicit UiSystem(Mode mode);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  static std::unique_ptr<UiSystem> headless() { return std::make_unique<UiSystem>(Mode::Headless); }
  // Draws into the GL context that is current when render() runs (the window's).
  static std::unique_ptr<UiSystem> gl() { return std::make_unique<UiSystem>(Mode::Gl); }
  // The current runtime's UI system, or nullptr.
  static UiSystem* current();

  const char* name() const override { return "ui"; }
  void advance(float dt) override;
  // The immediate-mode GUI pass; its rectangles are drawn in render, over the canvases.
  void gui() override;
  // With GL: lays the canvases out and compares them, and the GUI pass's rectangles, with
  // what was drawn last.
  bool prepare() override;
  void render() override;
  void shutdown() override;

  Mode mode() const { return mode_; }
  EventSystem& eventSystem() { return events_; }
  // The rectangles the last Repaint event drew, in order (headless too).
  const std::vector<GuiDraw>& lastGuiDraws() const { return lastGuiDraws_; }
  // How many onGUI calls the last pass made.
  int lastGuiCalls() const { return lastGuiCalls_; }
  UiRenderer* renderer() { return renderer_.get(); }

 private:
  Mode mode_;
  EventSystem events_;
  std::unique_ptr<UiRenderer> renderer_;
  std::vector<GuiDraw> lastGuiDraws_;
  int lastGuiCalls_ = 0;
  std::vector<UiElement> elements_;  // laid out by prepare, for render
  bool preparedThisFrame_ = false;
  std::uint64_t prepared_ = 0, drawn_ = 0;
  bool drawnOnce_ = false;
};

}  // namespace engine
