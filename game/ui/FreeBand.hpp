#pragma once
// The part of the screen the interface leaves free for the house: a horizontal band given in
// fractions of the screen's height from the bottom (0 <= bottom < top <= 1), and the share of
// the screen's width kept clear at each side. The screens say where their elements are
// (LevelScreens::freeBand); the camera frames the wall inside what is left (CameraFraming).

namespace game {

struct FreeBand {
  float bottom = 0.0f;
  float top = 1.0f;
  float side = 0.0f;

  float height() const { return top - bottom; }
  float centre() const { return (top + bottom) * 0.5f; }
  bool operator==(const FreeBand&) const = default;
};

}  // namespace game
