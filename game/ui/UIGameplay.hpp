#pragma once
// The in-level HUD: the level label, the skip-wall button, the wall in play ("WALL 2/4")
// and the pause button; the last two only while a level is played (showPlayControls).
//
// The skip-wall button rests either shown (anchored x = shownX, clickable) or hidden
// (anchored x = hiddenX, off the right edge, not clickable), with a half-second slide between
// the two; each slide stops the one before it where it is, without completing it. Only the
// horizontal part of its anchored position is ever changed here.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class UIGameplay : public engine::Component {
 public:
  UIGameplay();

  engine::Ref<engine::Text> levelLabel;
  // An object with a RectTransform and a Button, anchored at the right edge.
  engine::Ref<engine::GameObject> skipWallButton;
  // The wall in play, under the level label; optional.
  engine::Ref<engine::Text> wallLabel;
  // Opens the pause popup; optional.
  engine::Ref<engine::GameObject> pauseButton;

  static constexpr float shownX = -80.0f;
  static constexpr float hiddenX = 200.0f;
  static constexpr float slideSeconds = 0.5f;

  // Jumps the button to hiddenX and slides it in to shownX (ease-out elastic); it is
  // active and clickable from the call on.
  void showSkipWallButton();
  // Slides the button from where it is to hiddenX (ease-in-out sine); it stops reacting at
  // once but stays visible while it slides out.
  void hideSkipWallButton();

  // "WALL n/count".
  void showWall(int n, int count);
  // The wall label and the pause button, shown while a level is played.
  void showPlayControls(bool shown);

 protected:
  // Shows "LEVEL " and the stored level number; a new level reloads the scene and the HUD.
  void start() override;

 private:
  // The button's layout rectangle with the previous slide stopped, or nullptr (logged).
  engine::RectTransform* stopSlide(const char* what);
};

}  // namespace game
