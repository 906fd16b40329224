#pragma once
// The pay-out screen's way to the threshold: a bar filled by the balance's share of it, a
// label "12.40 / 30.00" (the balance and the threshold, each with two decimals), and the
// screen's prompt, which asks the player to reach the threshold only while the balance is
// below it (compared at the cent, as the pay-out itself decides). Refreshed every frame from
// the balance, like the balance's own label; every field is optional.

#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class PayoutProgress : public engine::Component {
 public:
  engine::Ref<engine::Image> bar;    // filled horizontally, 0 ... 1
  engine::Ref<engine::Text> label;   // "12.40 / 30.00"
  engine::Ref<engine::Text> prompt;  // belowText or reachedText
  std::string belowText;             // while the balance is below the threshold
  std::string reachedText;           // once it is there

  // The bar's fill and the label's text for a balance.
  static float fillFor(float balance);
  static std::string labelFor(float balance);

  void refresh();

 protected:
  void start() override { refresh(); }
  void update() override { refresh(); }
};

}  // namespace game
