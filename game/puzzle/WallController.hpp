#pragma once
// One wall of the house: prepares its board, turns swipes, mouse drags and arrow keys into
// movement requests while the wall is active (canPaint), notices every frame when the whole
// board is blocked or painted, and pops the painter in and out.
//
// Phones (Var::IsMobile) follow the first touch; everything else follows the left mouse
// button and the arrow keys. Input over the user interface is left to the user interface.

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/tween/Tween.hpp"
#include "game/puzzle/BoardController.hpp"

namespace game {

class WallController : public engine::Component {
 public:
  static constexpr float showTime = 0.4f;
  static constexpr float showAmplitude = 1.0f;
  static constexpr float showPeriod = 0.65f;
  static constexpr float hideTime = 0.2f;
  // A swipe is a travel of more than 0.15 inch: distance / dpi * 2 > 0.3.
  static constexpr float swipeThreshold = 0.3f;

  engine::Ref<BoardController> board;
  // The wall's child "Environment" (fixtures and decoration), found by prepare.
  engine::Ref<engine::GameObject> envirenment;
  // Input and the completion check run only while set. The house assembly clears it.
  bool canPaint = true;
  // Every tile is blocked or painted; set by the update, never cleared.
  bool isFullyPainted = false;
  // The level flow has handled this wall's completion (not touched here).
  bool wallSuccessfullyCompleted = false;
  // A press or touch is being followed as a possible swipe, anchored at touch_begin_pos
  // (screen pixels).
  bool is_touched = false;
  glm::vec3 touch_begin_pos{0.0f};

  // Finds "Environment" and prepares the board.
  void prepare();
  // The board was built: false for a wall without a board or with a layout the board
  // rejected; the house assembly passes over such a wall.
  bool prepared() const;

  void touch_begin(glm::vec3 point);
  void touch_moved(glm::vec3 point);
  void touch_end(glm::vec3 point);
  // Turns the travel from the anchor into at most one request; horizontal travel wins.
  void swipeCheck(glm::vec3 point);

  // Shows the painter on its cell (popping it in when animated) and paints that cell.
  void showPainter(bool animated);
  // Stops the painter's animations, shrinks it away and switches it off.
  void hidePainter();
  // Switches off the board's own base surface; tiles, fixtures and painter stay.
  void hideBoard();

 protected:
  void update() override;

 private:
  void checkCompletion();
  // The frame's pointer (PointerGesture) and, on the desktop, the arrow keys.
  void readInput();
};

}  // namespace game
