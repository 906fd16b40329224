#pragma once
// Where the gameplay camera stands and where its pivot faces. The camera sits on a pivot at
// the house's centre and looks at the wall in front of it: framing a wall moves the camera
// along its local z (nearer for a small wall, farther for a big one), turning to another wall
// turns the pivot a quarter turn per wall, and the celebration flies the camera up and spins
// the pivot until the player takes the house in hand.
//
// Every animated move has an id, so a new framing replaces a running one and the endless
// spin can be stopped. The camera and the pivot are read through the references given at
// construction each time, so they may be set (or cleared) after this is made; without them a
// call changes nothing but the bookkeeping of the biggest wall framed.

#include <functional>
#include <glm/glm.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"

namespace game {

class CameraFraming {
 public:
  static constexpr int cameraTweenId = 9998;
  static constexpr int spinTweenId = 22355;
  // One wall's worth of turning or reframing takes this long.
  static constexpr float secondsPerWall = 0.65f;

  CameraFraming(const engine::Ref<engine::GameObject>& camera, const engine::Ref<engine::GameObject>& pivot)
      : camera_(camera), pivot_(pivot) {}

  // The camera's local z for a wall of grid cells (width, height): -41 up to 4 cells, and
  // farther for every cell beyond (5 per cell of width or 4 per cell of height, whichever
  // side is longer). The first wall is seen from farther still, 3 per cell, so the opening
  // view shows the whole house before the first tap brings it closer.
  static float cameraDistance(glm::vec2 grid, bool isFirstWall);

  // Frames a wall of this size: at once, or over secondsPerWall for every wall the pivot
  // turns past (walls_count) so the camera lands when the turn does. Replaces a running
  // framing; remembers the biggest wall framed for the celebration.
  void scaleCamera(glm::vec2 grid, int walls_count, bool animated, bool isFirstWall);
  // The biggest width and the biggest height framed so far (not necessarily of one wall).
  glm::vec2 biggestWallSize() const { return biggestWallSize_; }

  // Turns the pivot `steps` quarter turns on to the next wall, then calls `arrived`.
  void turnToNextWall(int steps, std::function<void()> arrived);

  // The level is won: over 3 s the camera rises to 17.25 and backs off 5 for every cell the
  // widest wall framed has beyond 4; from 0.1 s to 2.7 s the pivot swings 390 degrees; from
  // 2.5 s on it spins a full turn every 15 s, endlessly (spinTweenId), until stopSpin.
  void celebrate();
  // Stops the endless spin; true when it was running.
  bool stopSpin();
  // Keeps the camera aimed at a world point (during the celebration, the house).
  void lookAt(const glm::vec3& point);

  // The pivot's yaw in degrees, 0 without a pivot.
  float pivotAngle() const;
  // One frame of easing the pivot toward a yaw (degrees): it turns 8 times the frame's
  // duration of the way there (all of it on a frame of 1/8 s or longer).
  void easePivotToward(float yawDegrees);

 private:
  const engine::Ref<engine::GameObject>& camera_;
  const engine::Ref<engine::GameObject>& pivot_;
  glm::vec2 biggestWallSize_{0.0f};
};

}  // namespace game
