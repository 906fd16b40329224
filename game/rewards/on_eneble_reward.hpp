#pragma once
// The reward panel's animation. Every time its object is enabled (GiveReward shows the panel)
// it runs, on the panel:
//   1.0 s  the smoke shows, clip[0] plays;
//   1.6 s  the reward text and the coin burst show, clip[1] plays;
//   3.4 s  the scene's Spinner enables its back button, the text and the panel hide.
// The smoke and the coin burst are hidden as it begins, so each reward plays them afresh; an
// animation still running when the panel is enabled again is replaced by the new one.

#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class AudioSource;
}

namespace game {

class on_eneble_reward : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> audioSource;
  std::vector<engine::AudioClipPtr> clip;
  engine::Ref<engine::GameObject> smoke;
  engine::Ref<engine::GameObject> coinps;
  engine::Ref<engine::GameObject> Rewardtxt;
  engine::Ref<engine::GameObject> Rewardpenal;

 protected:
  void onEnable() override;

 private:
  engine::Routine reveal();
  void play(std::size_t index);
};

}  // namespace game
