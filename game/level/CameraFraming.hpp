#pragma once
// Where the gameplay camera stands and where its pivot faces. The camera sits on a pivot at
// the house's centre and looks at the wall in front of it: framing a wall moves the camera
// along its local z (nearer for a small wall, farther for a big one), turning to another wall
// turns the pivot a quarter turn per wall, and the celebration flies the camera up and spins
// the pivot until the player takes the house in hand.
//
// Every screen shape frames the whole wall. The distance table (cameraDistance) is the
// nearest the camera comes; where the wall and a margin for its roof, chimney and base would
// not fit the part of the screen the interface leaves free (the FreeBand the screens give),
// vertically or horizontally, the camera stands farther back, just far enough. A lens shift
// on the Camera centres the shot in that band, so the house sits between the logo or ribbon
// above and the prompt or button below without the camera tilting. update() keeps that
// shift right every frame (while the camera moves, the band changes or the window is
// resized, which reframes the wall at once).
//
// Every animated move has an id, so a new framing replaces a running one and the endless
// spin can be stopped. The camera and the pivot are read through the references given at
// construction each time, so they may be set (or cleared) after this is made; without them a
// call changes nothing but the bookkeeping of the biggest wall framed.

#include <functional>
#include <glm/glm.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "game/ui/FreeBand.hpp"

namespace game {

class CameraFraming {
 public:
  static constexpr int cameraTweenId = 9998;
  static constexpr int spinTweenId = 22355;
  // One wall's worth of turning or reframing takes this long.
  static constexpr float secondsPerWall = 0.65f;
  // What the shot keeps around a wall, in cells: the roof and the chimney above it, the base
  // and its shadow below, a little air at the sides.
  static constexpr float marginTop = 1.8f;
  static constexpr float marginBottom = 0.7f;
  static constexpr float marginSide = 0.6f;
  // The celebration's camera height above the pivot.
  static constexpr float celebrationHeight = 17.25f;
  // The screen shape (width over height) the distance table was made for.
  static constexpr float tableAspect = 9.0f / 16.0f;
  // Nothing frames farther than this (the camera sees 400 ahead).
  static constexpr float farthest = 330.0f;

  CameraFraming(const engine::Ref<engine::GameObject>& camera, const engine::Ref<engine::GameObject>& pivot)
      : camera_(camera), pivot_(pivot) {}

  // The camera's local z for a wall of grid cells (width, height): -41 up to 4 cells, and
  // farther for every cell beyond (5 per cell of width or 4 per cell of height, whichever
  // side is longer). The first wall is seen from farther still, 3 per cell, so the opening
  // view shows the whole house before the first tap brings it closer.
  static float cameraDistance(glm::vec2 grid, bool isFirstWall);
  // The camera's local z for a wall of `grid` cells whose face stands `wallOffset` in front
  // of the pivot, seen with a vertical field of view of `fovDegrees` on a screen of `aspect`
  // (width over height): the table's distance, or farther when the wall and its margins
  // would not fit inside `band`. The table is the nearest the camera comes on the 9:16
  // portrait it was made for and on narrower screens; a wider screen sees the same width
  // from nearer, and the table's distance shrinks with it (by tableAspect / aspect).
  static float fittedDistance(glm::vec2 grid, float wallOffset, bool isFirstWall, const FreeBand& band, float aspect,
                              float fovDegrees);
  // The vertical lens shift that centres such a wall (margins included) in `band` from a
  // camera at local height `cameraY` and local z `cameraZ` on the pivot.
  static float wallLensShift(glm::vec2 grid, float wallOffset, float cameraY, float cameraZ, const FreeBand& band,
                             float fovDegrees);
  // How far behind the pivot (a positive distance) the celebration's camera, at
  // celebrationHeight and looking at the house's centre with the band's centre on its axis,
  // must stand for the whole house of `houseSize` (width, height, depth, with its roof,
  // chimney and base) to stay inside `band` at every angle of the spin.
  static float celebrationDistance(glm::vec3 houseSize, const FreeBand& band, float aspect, float fovDegrees);

  // Frames a wall of this size: at once, or over secondsPerWall for every wall the pivot
  // turns past (walls_count) so the camera lands when the turn does. Replaces a running
  // framing; remembers the biggest wall framed for the celebration.
  // `wallOffset` is how far the wall's face stands in front of the pivot (half the house's
  // depth seen from that side).
  void scaleCamera(glm::vec2 grid, int walls_count, bool animated, bool isFirstWall, float wallOffset = 0.0f);
  // The band the shot must fit from now on, reached over `seconds` (eased in and out; 0: at
  // once). A wall framed after this is framed for the new band.
  void setBand(const FreeBand& band, float seconds);
  const FreeBand& band() const { return bandTo_; }
  // The house's size (width, height, depth), for the celebration's distance.
  void setHouseSize(glm::vec3 size) { houseSize_ = size; }
  // Once a frame: moves the band on, reframes at once when the screen's shape changed, and
  // sets the camera's lens shift for where the camera is now.
  void update(float dt);
  // The biggest width and the biggest height framed so far (not necessarily of one wall).
  glm::vec2 biggestWallSize() const { return biggestWallSize_; }

  // Turns the pivot `steps` quarter turns on to the next wall, then calls `arrived`.
  void turnToNextWall(int steps, std::function<void()> arrived);

  // The level is won: over 3 s the camera rises to 17.25 and backs off 5 for every cell the
  // widest wall framed has beyond 4, or farther when the whole house needs it to stay inside
  // the band (celebrationDistance); it starts fast and settles, so the house is clear of the
  // ribbon early; from 0.1 s to 2.7 s the pivot swings 390 degrees; from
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
  struct Shot {
    bool wall = false;  // a wall is framed (else the celebration, or nothing yet)
    bool celebration = false;
    glm::vec2 grid{0.0f};
    float wallOffset = 0.0f;
    bool isFirstWall = false;
  };
  float fieldOfView() const;
  void reframeAtOnce();

  const engine::Ref<engine::GameObject>& camera_;
  const engine::Ref<engine::GameObject>& pivot_;
  glm::vec2 biggestWallSize_{0.0f};
  glm::vec3 houseSize_{0.0f};
  Shot shot_;
  FreeBand bandFrom_, bandTo_, band_;
  float bandSeconds_ = 0.0f, bandElapsed_ = 0.0f;
  glm::ivec2 framedScreen_{0};
  float celebrationEndZ_ = 0.0f;
  float celebrationShiftFrom_ = 0.0f;
};

}  // namespace game
