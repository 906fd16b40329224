#pragma once
// The loading scene's controller. When the scene starts it sets 60 frames per second and
// fills the progress bar from its scene value to full in 2.25 s (linear). Then, once per
// frame, it waits for three things: the bar full, the publisher kit initialised
// (Pluvo::isInitialized), and the kit's consent popup, if the scene has one, closed. In the
// first frame all three hold it changes to "GameplayScene" through the fader (colour
// 0.05, 0.05, 0.05; damp 3.25) and does nothing more. Nothing times out: a kit that never
// gets ready, or a popup that never closes, keeps the scene waiting.
//
// Without a progress bar the 2.25 s still pass before the scene changes.

#include <glm/glm.hpp>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

class LoadingController : public engine::Component {
 public:
  LoadingController();

  engine::Ref<engine::Image> fill_image;
  // The kit's consent popup; missing counts as closed.
  engine::Ref<engine::GameObject> pluvo_gdpr_ui;

  bool loading = false;                 // waiting to leave the scene
  bool ui_loading_finished = false;     // the bar is full
  bool started_loading_banner = false;  // latched once the kit has reported itself initialised

  static constexpr float fillSeconds = 2.25f;
  static constexpr const char* nextScene = "GameplayScene";
  static constexpr glm::vec4 fadeColor{0.05f, 0.05f, 0.05f, 1.0f};
  static constexpr float fadeDamp = 3.25f;

 protected:
  void start() override;
  void update() override;
};

}  // namespace game
