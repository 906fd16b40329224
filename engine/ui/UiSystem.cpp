/*
 * Runs the UI's share of a frame: pointer events, the GUI passes, a test for changes and the
 * drawing. gui must come before prepare, or the fingerprint covers the rectangles of an earlier
 * pass. The layout made by prepare serves one render, which then records that fingerprint as the
 * last one drawn.
 */
#include "engine/ui/UiSystem.hpp"

#include "engine/ui/ImmediateGui.hpp"
#include "engine/ui/UiLayout.hpp"
#include "engine/ui/UiRenderer.hpp"

namespace engine {

UiSystem::UiSystem(Mode mode) : mode_(mode) {
  if (mode_ == Mode::Gl) renderer_ = std::make_unique<UiRenderer>();
}

UiSystem::~UiSystem() = default;

UiSystem* UiSystem::current() {
  Runtime* rt = Runtime::current();
  return rt ? rt->system<UiSystem>() : nullptr;
}

void UiSystem::advance(float) { events_.process(); }

bool UiSystem::prepare() {
  if (!renderer_) return false;
  elements_ = UiLayout::collect();
  Fingerprint f;
  UiRenderer::fingerprint(f, elements_, lastGuiDraws_);
  prepared_ = f.value();
  preparedThisFrame_ = true;
  // The first frame has to be drawn even if its fingerprint equals the 0 that drawn_ starts with.
  return !drawnOnce_ || prepared_ != drawn_;
}

void UiSystem::render() {
  if (!renderer_) return;
  if (!preparedThisFrame_) prepare();
  preparedThisFrame_ = false;
  renderer_->drawCanvases(elements_);
  renderer_->drawGui(lastGuiDraws_);
  // The elements may go with the frame's destroys: none is kept past the drawing.
  elements_.clear();
  drawn_ = prepared_;
  drawnOnce_ = true;
}

void UiSystem::gui() {
  lastGuiCalls_ = 0;
  for (GuiEventType type : {GuiEventType::Layout, GuiEventType::Repaint}) {
    GuiEvent event(type);
    for (const auto& weak : ImmediateGui::participants()) {
      auto c = weak.lock();
      if (!c || c->destroyed() || !c->isActiveAndEnabled()) continue;
      event.tint = glm::vec4(1.0f);
      static_cast<ImmediateGui*>(c.get())->onGUI(event);
      ++lastGuiCalls_;
    }
    // Rectangles drawn during the Layout event are dropped with it.
    if (type == GuiEventType::Repaint) lastGuiDraws_ = event.draws();
  }
}

void UiSystem::shutdown() {
  events_.reset();
  if (renderer_) renderer_->release();
}

}  // namespace engine
