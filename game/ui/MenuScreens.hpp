#pragma once
// The screens of the main menu and the changes between them, on one ScreenStack.
//
// build() makes a canvas with, lowest first, the main screen, the reward wheel, the pay-out
// method selection, the pay-out panel, the not-enough-coins panel and the loading overlay. At
// rest only the main screen shows. Every screen above the main one blocks what is below it while it shows,
// so a press beside a panel never reaches the main screen's buttons. Screens come and go with
// the game's fade (fadeSeconds).
//
// The menu's buttons show and hide them: payoutmanager's operations through show() and hide()
// by object, and the panels' own close buttons through the operations defined here:
//   closePayoutSelection  the selection goes, back to the main screen;
//   closePayoutPanel      the pay-out panel goes and the main screen comes back;
//   closePayout           after a cash-out: the panel and the selection go;
//   closeNoCoins          the not-enough-coins panel goes;
//   openWheel             the main screen's wheel button: the reward wheel comes in;
//   closeWheel            the wheel's back button: back to the main screen.

#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "game/ui/ScreenStack.hpp"

namespace game {

class MenuScreens : public engine::Component {
 public:
  // The screens' names.
  static constexpr const char* mainScreen = "MainMenu";
  static constexpr const char* wheel = "Wheel";
  static constexpr const char* payoutSelection = "PayoutSelection";
  static constexpr const char* payoutPanel = "PayoutPanel";
  static constexpr const char* noCoinsPanel = "NoCoinsPanel";
  static constexpr const char* loading = "Loading";
  static constexpr float fadeSeconds = 0.25f;

  MenuScreens();

  // A new root object "Canvas" with a Canvas, this component and the menu's screens (a screen
  // whose template does not load is left out, with a log line).
  static MenuScreens* build();

  // The stack; nullptr on a MenuScreens that build() did not make.
  ScreenStack* stack() const { return stack_.get(); }
  engine::GameObject* screen(const char* name) const;

  // Fades a screen of this stack in or out; false (nothing done) when `screen` is not one.
  bool show(engine::GameObject& screen);
  bool hide(engine::GameObject& screen);

  void closePayoutSelection();
  void closePayoutPanel();
  void closePayout();
  void closeNoCoins();
  void openWheel();
  void closeWheel();

 private:
  const std::string* nameOf(const engine::GameObject& screen) const;

  std::unique_ptr<ScreenStack> stack_;
  std::vector<std::string> names_;
};

}  // namespace game
