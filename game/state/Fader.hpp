#pragma once
// The scene fader: darkens the screen to a colour, has the target scene loaded while it
// stays alive across the change, then clears over the new scene and removes itself.
// Var::ChangeScene makes one; nothing else should.
//
// In every immediate-GUI event of a frame (layout and repaint: two per frame) it draws the
// whole screen in fadeColor at opacity alpha (clamped to 0 ... 1) and moves alpha by one
// step (see step) towards 1.1 while darkening and -0.1 while clearing, so both ends are
// reached in finite time. At alpha >= 1 it asks once for the scene, and keeps its object
// across the load; any scene-loaded notification, also for a scene it did not ask for,
// turns it to clearing; at alpha <= 0 it destroys its object. A fader whose `start` is not
// set draws nothing and never moves.

#include <glm/glm.hpp>
#include <string>

#include "engine/ui/ImmediateGui.hpp"

namespace game {

class Fader : public engine::ImmediateGui {
 public:
  bool start = false;
  float fadeDamp = 0.0f;
  std::string fadeScene;
  float alpha = 0.0f;
  glm::vec4 fadeColor{0.0f, 0.0f, 0.0f, 1.0f};
  bool isFadeIn = false;

  // Where alpha goes darkening and clearing: a little past each end.
  static constexpr float darkTarget = 1.1f;
  static constexpr float clearTarget = -0.1f;

  // One step of alpha: alpha + (target - alpha) * min(1, damp * frameTime).
  static float step(float alpha, bool fadingIn, float damp, float frameTime);

  void OnLevelFinishedLoading(const std::string& scene);
  void onGUI(engine::GuiEvent& event) override;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  bool loadRequested_ = false;
};

}  // namespace game
