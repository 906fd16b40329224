#pragma once
// Plays the game by itself: taps the scene to start a level, sends the solver's best moves as
// mouse drags (touches on a phone platform) at a human pace, presses next after each level,
// and quits after the requested number of levels. An advert card that covers the screen is
// sat out and closed with its close button once that shows; the rate popup of a phone is
// closed with its close button. It lives across scene loads.

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/puzzle/MoveSide.hpp"

namespace engine {
class ScriptedInput;
}

namespace game {

class GameplayController;
class WallController;

class Autoplay : public engine::Component {
 public:
  // Creates the persistent autoplay object; input goes through `input`.
  static Autoplay* install(engine::ScriptedInput& input, int levels);

  int levelsToPlay = 1;
  int levelsPlayed() const { return played_; }
  int movesSent() const { return moves_; }
  int advertsClosed() const { return advertsClosed_; }

  // Seconds between moves, and the drag length in pixels.
  float pause = 0.3f;
  float dragPixels = 48.0f;

  // A point of the screen with no UI element over it (the tests drag there too).
  static glm::vec2 scenePoint();
  // The next move of a shortest way to finish the wall in play (proven, so the autoplay
  // finishes every wall in its minimal moves), or UNKNOWN when there is none. Along the
  // board's best way from its start this costs no search; the board searches once per wall.
  static MOVE_SIDE nextMove(const WallController& wall);

 protected:
  void update() override;

 private:
  void tap(glm::vec2 point);
  void drag(MOVE_SIDE side);

  engine::ScriptedInput* input_ = nullptr;
  engine::Ref<GameplayController> controller_;  // the current scene's, found again after a load
  engine::Ref<GameplayController> counted_;
  float wait_ = 0.0f;
  int played_ = 0;
  int moves_ = 0;
  int advertsClosed_ = 0;
  bool quitting_ = false;
};

}  // namespace game
