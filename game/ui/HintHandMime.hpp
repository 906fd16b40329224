#pragma once
// The swipe hint's hand mimes the swipe. Until it is told a move, it glides from one arrow
// towards the other and back, again and again, the way a finger would drag the painter.
// Told a move (mime), it swipes that way again and again, from behind its rest to beyond
// it, and the arrows turn to point that way: the level flow shows the first move of a best
// way through the wall in play. stopMiming puts the hand and the arrows away until the next
// mime (the player has made the wall's first slide).
// It starts from where the prefab puts the hand whenever the hint is shown, and stops (the
// hand back at rest) when the hint goes.

#include <glm/glm.hpp>
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Tween.hpp"

namespace engine {
class GameObject;
}

namespace game {

class HintHandMime : public engine::Component {
 public:
  // How far the hand travels to each side of its rest, in canvas units (across, and up or
  // down: the panel is wider than it is tall), and how long one way takes.
  float reach = 90.0f;
  float verticalReach = 60.0f;
  float secondsPerWay = 0.8f;
  // The panel's two arrows, which point the way of the move mimed.
  engine::Ref<engine::GameObject> firstArrow;
  engine::Ref<engine::GameObject> secondArrow;

  // Swipes toward `direction` (canvas axes, y up: (1, 0) right, (0, 1) up), from now on.
  void mime(glm::vec2 direction);
  void stopMiming();
  // The move mimed, if one was told and the hand is not put away.
  std::optional<glm::vec2> mimed() const { return shown_ ? direction_ : std::nullopt; }

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  void glide();
  void showParts(bool shown);

  engine::Tween glide_;
  bool restKnown_ = false;
  glm::vec2 rest_{0.0f};
  std::optional<glm::vec2> direction_;
  bool shown_ = true;
};

}  // namespace game
