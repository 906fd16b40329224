#pragma once
// The level-complete screen: a ribbon that drops in at the top, the next button that pops in
// after a pause and then pulses, and confetti. showResult fills in the level's figures: the
// moves against the best ("23 moves · best 20"), "NEW BEST!" when they beat the remembered
// best, the stars lit (LevelResult::stars; the others stay dark), and what the next button
// pays ("+0.04") and what the double reward would pay ("+0.08"). It is inactive until the level flow activates
// it and calls animate. While it is shown the HUD's skip-wall button is put away and the
// banner advert is hidden.

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/ui/LevelResult.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

namespace game {

class UILevelCompleted : public engine::Component {
 public:
  UILevelCompleted();

  engine::Ref<engine::Image> topRibbon;        // with a RectTransform; rests where the scene puts it
  engine::Ref<engine::Button> nextButton;      // its object carries a NextButtonScript
  engine::Ref<engine::Button> dubbleButton;    // the double reward for a watched video; optional
  engine::Ref<engine::Button> homeButton;      // back to the main menu; optional
  engine::Ref<engine::GameObject> skipbutton;  // the HUD's skip-wall button
  engine::Ref<engine::ParticleSystem> confetiRain;
  // The level's figures (all optional): the moves line, the "new best" badge, the three stars
  // left to right, the next button's pay and the double reward's.
  engine::Ref<engine::Text> movesLabel;
  engine::Ref<engine::GameObject> newBestBadge;
  std::vector<engine::Ref<engine::Image>> stars;
  engine::Ref<engine::Text> rewardLabel;
  engine::Ref<engine::Text> dubbleRewardLabel;

  // A star not earned: dark, and a little see-through.
  static constexpr glm::vec4 unlitStarColor{0.32f, 0.27f, 0.45f, 0.85f};

  void showResult(const LevelResult& result);

  // Hides the banner advert while the screen is shown. The advertising layer sets it to its
  // banner placement's hide; until it does, nothing is hidden and the call does nothing.
  static inline std::function<void()> hideBannerHook;

  // When the buttons pop in: each waits buttonWaitSeconds plus buttonStaggerSeconds per place
  // before it, and the next button a further nextButtonExtraWaitSeconds; each pop lasts
  // popSeconds.
  static constexpr float buttonWaitSeconds = 0.5f;
  static constexpr float buttonStaggerSeconds = 0.02f;
  static constexpr float nextButtonExtraWaitSeconds = 1.0f;
  static constexpr float popSeconds = 0.5f;
  static constexpr float ribbonDropSeconds = 0.75f;

  // The entrance: the next button at scale 0, waiting and then popping in to 1 before its
  // pulse starts; the ribbon dropping from anchored y 0 back to its rest; the confetti.
  void animate();

  // The confetti is laid out for a portrait phone (9:16); a wider screen sees more of the
  // world across, and gets the rain and its opening burst as much wider, with as many pieces
  // per area. animate() does this before the confetti starts.
  static constexpr float confettiDesignAspect = 9.0f / 16.0f;
  void fitConfettiToScreen();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  // The prefab's own figures of each confetti system, in the order of the object's tree.
  struct ConfettiDesign {
    float width = 0.0f;
    float emissionRate = 0.0f;
    std::vector<int> burstCounts;
    int maxParticles = 0;
  };
  std::vector<ConfettiDesign> confettiDesign_;
};

}  // namespace game
