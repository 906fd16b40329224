#pragma once
// What the player sees of the level's progress, beside the level controller on its object:
// the wall in play on the HUD ("WALL 2/4", as the house turns), the player's moves on each
// wall against the wall's fewest (MovesTracker; one log line "wall N/4: M moves, best B"
// when a wall is done), the level's figures on the level-complete screen with the
// remembered best, the swipe hint's hand miming the first move of a best way through the
// wall in play (put away after the wall's first slide), and the pause (the HUD's pause
// button, or the P key, while a level is played).
//
// It watches the level controller's own state once per frame (the walls' completion flags,
// the wall in play, the level's start and end) and the boards' success event, so the level
// flow itself is unchanged; only the skip-wall reward tells it (wallSkipped).

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/level/MovesTracker.hpp"
#include "game/puzzle/MoveSide.hpp"

namespace game {

class GameplayController;
class WallController;

class LevelProgress : public engine::Component {
 public:
  LevelProgress();

  // Opens the pause popup while a level is played (started, not completed); else nothing.
  void pause();
  // The skip-wall reward has painted `wall` (the wall in play, or the one being turned to).
  void wallSkipped(const WallController* wall);

  const MovesTracker& tracker() const { return tracker_; }
  // The level whose best is remembered: the one being played.
  int level() const { return level_; }

  // The hint's direction for a move, in canvas axes (y up).
  static glm::vec2 hintDirection(MOVE_SIDE side);

 protected:
  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  GameplayController* controller();
  int indexOf(const WallController* wall) const;
  void wallInPlay(int index);
  void onSlide();
  void finishLevel();

  engine::Ref<GameplayController> controller_;
  MovesTracker tracker_;
  int level_ = 0;
  int current_ = -1;
  bool started_ = false;
  bool reported_ = false;
  // The wall in play has had its first slide: the hint's hand has gone.
  bool firstSlideMade_ = false;
};

}  // namespace game
