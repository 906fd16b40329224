/*
 * Maps the menu's open and close requests onto fades of one ScreenStack. Requests arrive either as
 * named operations for a fixed screen or as objects, which nameOf() turns back into the name the
 * stack works with. An instance without a stack ignores them all.
 */
#include "game/ui/MenuScreens.hpp"

#include "engine/ui/Canvas.hpp"

namespace game {

MenuScreens::MenuScreens() {
  defineOperation("closePayoutSelection", [this] { closePayoutSelection(); });
  defineOperation("closePayoutPanel", [this] { closePayoutPanel(); });
  defineOperation("closePayout", [this] { closePayout(); });
  defineOperation("closeNoCoins", [this] { closeNoCoins(); });
  defineOperation("openWheel", [this] { openWheel(); });
  defineOperation("closeWheel", [this] { closeWheel(); });
}

MenuScreens* MenuScreens::build() {
  auto* canvas = engine::GameObject::create("Canvas");
  canvas->addComponent<engine::Canvas>();
  auto* screens = canvas->addComponent<MenuScreens>();
  screens->stack_ = std::make_unique<ScreenStack>(*canvas);
  ScreenStack& stack = *screens->stack_;
  // The order of these calls is the layering: each screen lands above those added before it, so
  // the loading overlay must stay last to cover the rest.
  stack.add(mainScreen, "UI/MainMenu");
  stack.add(wheel, "UI/Wheel", true);
  stack.add(payoutSelection, "UI/PayoutSelection", true);
  stack.add(payoutPanel, "UI/PayoutPanel", true);
  stack.add(noCoinsPanel, "UI/NoCoinsPanel", true);
  stack.add(loading, "UI/LoadingOverlay", true);
  // Copied once, after the last add: a screen added later through stack() would not be found by
  // show() or hide().
  screens->names_ = stack.names();
  return screens;
}

engine::GameObject* MenuScreens::screen(const char* name) const { return stack_ ? stack_->screen(name) : nullptr; }

// Compares addresses, not object names. The result points into names_, so it holds only while that
// vector is unchanged.
const std::string* MenuScreens::nameOf(const engine::GameObject& screen) const {
  if (!stack_) return nullptr;
  for (const auto& name : names_)
    if (stack_->screen(name) == &screen) return &name;
  return nullptr;
}

bool MenuScreens::show(engine::GameObject& screen) {
  const std::string* name = nameOf(screen);
  if (!name) return false;
  stack_->fadeIn(*name, fadeSeconds);
  return true;
}

bool MenuScreens::hide(engine::GameObject& screen) {
  const std::string* name = nameOf(screen);
  if (!name) return false;
  stack_->fadeOut(*name, fadeSeconds);
  return true;
}

void MenuScreens::closePayoutSelection() {
  if (stack_) stack_->fadeOut(payoutSelection, fadeSeconds);
}

void MenuScreens::closePayoutPanel() {
  if (!stack_) return;
  stack_->fadeOut(payoutPanel, fadeSeconds);
  stack_->fadeIn(mainScreen, fadeSeconds);
}

void MenuScreens::closePayout() {
  if (!stack_) return;
  // Either screen may already be hidden; fadeOut then at most drops a show still waiting.
  stack_->fadeOut(payoutPanel, fadeSeconds);
  stack_->fadeOut(payoutSelection, fadeSeconds);
}

void MenuScreens::openWheel() {
  if (stack_) stack_->fadeIn(wheel, fadeSeconds);
}

void MenuScreens::closeWheel() {
  if (stack_) stack_->fadeOut(wheel, fadeSeconds);
}

void MenuScreens::closeNoCoins() {
  if (stack_) stack_->fadeOut(noCoinsPanel, fadeSeconds);
}

}  // namespace game
